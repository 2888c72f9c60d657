// A shown main window over a plain root screen, on the manual main queue.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include "platform/DispatchQueue.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora::testing {

class WindowFixture : public ::testing::Test {
  protected:
    // The application exists before any widget. The manual main queue is installed before anything
    // schedules work, so tests drive time with advance. The 1000×760 window is made key so
    // Window::keyWindow, used by banners, finds it.
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        root = std::make_shared<ViewController>();
        auto* content = new QVBoxLayout(root->view());
        auto* label = new QLabel("Main screen");
        label->setAlignment(Qt::AlignCenter);
        content->addWidget(label);
        window = std::make_unique<Window>();
        window->resize(1000, 760);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ViewController> root;
    std::unique_ptr<Window> window;
};

}  // namespace tickora::testing
