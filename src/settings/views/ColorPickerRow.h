// One colour setting as a form row: its title and a swatch of the colour (drawn
// over a checkerboard, so reduced opacity shows). Clicking the row opens the
// platform colour dialog with an opacity channel; every colour the user moves
// through is written to the binding at once, so whatever reads the setting
// follows while the dialog is open.
#pragma once

#include <QColor>
#include <QColorDialog>
#include <QPointer>

#include "platform/Observable.h"
#include "platform/ui/Form.h"
#include "preferences/RGBAColor.h"

namespace tickora {

class ColorPickerRow : public FormRow {
    Q_OBJECT
  public:
    ColorPickerRow(const std::string& title, Binding<RGBAColor> color, QWidget* parent = nullptr);

    QColor shownColor() const;
    // Draws the swatch from the binding again.
    void refresh();
    // What a pick in the dialog does: the colour is stored through the binding.
    void choose(const QColor& color);
    // The dialog, open while the user picks; null otherwise.
    QColorDialog* dialog() const { return dialog_; }

  private:
    void openDialog();

    Binding<RGBAColor> color_;
    QWidget* swatch_;
    QPointer<QColorDialog> dialog_;
};

}  // namespace tickora
