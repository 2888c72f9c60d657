// The about page: the product name in its gradient title, the version line,
// the support links, the social accounts that have an address, the credited
// friends and the link to the libraries' notices. Every address opens outside
// the application through the link allow-list.
#pragma once

#include <QLabel>
#include <QWidget>

#include <memory>

#include "platform/ui/HostingController.h"
#include "settings/AboutPageModel.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

class AboutView : public QWidget {
    Q_OBJECT
  public:
    explicit AboutView(AboutPageModel model, QWidget* parent = nullptr);

    const AboutPageModel& model() const { return model_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* versionLabel() const { return version_; }
    PagePusher pushPage;

    // From the menu page's request: "appName", "appVersion", "build",
    // "instagramURL", "facebookURL", "xURL".
    static std::shared_ptr<ViewController> makeController(AboutPageModel model);

  private:
    QWidget* friendEntry(const AboutPageModel::Friend& person);

    AboutPageModel model_;
    QLabel* title_;
    QLabel* version_;
};

}  // namespace tickora
