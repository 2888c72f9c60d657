// What the styled views use of the shared controls, which are built above them:
// the controls register their own implementations at start-up, and until then
// (and in tests) a plain stand-in over the interface layer answers.
//
//   keyViewController      the root screen of the key window while the application
//                          is in front, or none
//   fontSizeThatFits       the size at which a label's text fits its bounds, between
//                          maximum × scale and maximum (nan: 100 and 0.1); the
//                          stand-in is the program's one font search
//   downIconForPresetName  the round down-chevron of the title buttons: a disc of the
//                          colour it sits on, lightened, and the chevron in its own colour
//   playButtonImage, stopButtonImage   the large play and stop symbols
//   systemImageNamed       a symbol, or the shared warning image when there is none
//   hoursMinsSecsPicker    three wheels "h", "m", "s" (hours up to maximum ÷ 3600)
//                          written through the bindings
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Observable.h"

namespace tickora {

class ViewController;

class SharedControlsPort {
  public:
    struct Services {
        std::function<ViewController*()> keyViewController;
        std::function<double(QLabel& label, const QString& text, double maxFontSize, double minFontScale)>
            fontSizeThatFits;
        std::function<QPixmap(const QColor& navBarColor, const QColor& chevronColor)> downIconForPresetName;
        std::function<QPixmap()> playButtonImage;
        std::function<QPixmap()> stopButtonImage;
        std::function<QPixmap(const std::string& systemName)> systemImageNamed;
        std::function<QWidget*(std::int64_t maximumDuration, Binding<std::int64_t> hours,
                               Binding<std::int64_t> minutes, Binding<std::int64_t> seconds)>
            hoursMinsSecsPicker;
    };

    // Replaces the services that are set in `services`; the others keep their stand-ins.
    static void registerServices(const Services& services);
    // Back to the stand-ins (tests).
    static void reset();

    static ViewController* keyViewController();
    static double fontSizeThatFits(QLabel& label, const QString& text, double maxFontSize,
                                   double minFontScale);
    static QPixmap downIconForPresetName(const QColor& navBarColor, const QColor& chevronColor = Qt::white);
    static QPixmap playButtonImage();
    static QPixmap stopButtonImage();
    static QPixmap systemImageNamed(const std::string& systemName);
    static QWidget* hoursMinsSecsPicker(std::int64_t maximumDuration, Binding<std::int64_t> hours,
                                        Binding<std::int64_t> minutes, Binding<std::int64_t> seconds);
};

}  // namespace tickora
