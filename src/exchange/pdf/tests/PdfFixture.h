// A playlist store with fresh settings, a Qt GUI application for the fonts, and
// a reader that opens a PDF's bytes with QPdfDocument and finds a text's place.
#pragma once

#include <QBuffer>
#include <QPdfDocument>

#include <memory>
#include <vector>

#include "PlaylistFixture.h"
#include "exchange/pdf/PDFCreator.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/Preferences.h"

namespace tickora::pdftest {

class PdfFixture : public testing::PlaylistFixture {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        PlaylistFixture::SetUp();
        forgetSettings();
    }
    void TearDown() override {
        forgetSettings();
        PlaylistFixture::TearDown();
    }
    static void forgetSettings() {
        Preferences::resetSharedForTesting();
        UserDefaults::resetForTesting();
    }

    struct Page {
        std::unique_ptr<QBuffer> buffer;
        std::unique_ptr<QPdfDocument> document;
        // The page's text without the line breaks the reader puts between glyphs
        // it sees apart, and where each of its characters is in the reader's text.
        QString text;
        std::vector<int> readerIndex;
        // Where `needle` is drawn (its first occurrence); an empty rectangle when absent.
        QRectF boundsOf(const QString& needle) const {
            const auto at = text.indexOf(needle);
            if (at < 0) return {};
            const int first = readerIndex[std::size_t(at)];
            const int last = readerIndex[std::size_t(at + needle.size() - 1)];
            return document->getSelectionAtIndex(0, first, last - first + 1).boundingRectangle();
        }
    };
    static Page read(const Data& pdf) {
        Page page;
        page.buffer = std::make_unique<QBuffer>();
        page.buffer->setData(QByteArray(reinterpret_cast<const char*>(pdf.data()), qsizetype(pdf.size())));
        page.buffer->open(QIODevice::ReadOnly);
        page.document = std::make_unique<QPdfDocument>();
        page.document->load(page.buffer.get());
        if (page.document->pageCount() == 0) return page;
        const QString all = page.document->getAllText(0).text();
        for (int i = 0; i < all.size(); ++i) {
            if (all[i] == '\n' || all[i] == '\r') continue;
            page.text += all[i];
            page.readerIndex.push_back(i);
        }
        return page;
    }
};

}  // namespace tickora::pdftest
