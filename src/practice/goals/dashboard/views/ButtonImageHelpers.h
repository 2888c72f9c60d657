// Dressing a button with symbol images per state: the normal, disabled and
// selected (checked) looks of a QAbstractButton are the modes of its QIcon.
// A symbol we have no image for leaves that state's image as it was; the tint
// colour changes in every case.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <string>
#include <vector>

namespace tickora {

class ButtonImageHelpers {
  public:
    enum class State { normal, disabled, selected };

    static void setSymbolImageNamed(QAbstractButton& button, const std::string& symbol, const QColor& tint,
                                    const std::vector<State>& states, int pointSize);
    static void setImagesWithDefaultImageName(QAbstractButton& button, const std::string& defaultSymbol,
                                              const std::string& selectedSymbol);
    static void turnIntoMultiSelectButton(QAbstractButton& button);
    static void turnIntoToolBarIconWithImage(QAbstractButton& button, const QPixmap& image);
    static void turnIntoToolBarIconWithDefaultImage(QAbstractButton& button, const QPixmap& defaultImage,
                                                    const QPixmap& selectedImage);
    // The tint the last call gave the button.
    static QColor tintOf(const QAbstractButton& button);
    // The image of one state, as the button's icon holds it.
    static QPixmap imageFor(const QAbstractButton& button, State state, int size);
};

}  // namespace tickora
