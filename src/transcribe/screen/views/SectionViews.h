// The small views that show one marker as a section header or as the selected
// bar: a capsule with the section's name (filled with the section colour, or
// outlined in it), a capsule with "Bar n", the bar count beside a title, and the
// section's free text. They draw what the marker's worked-out fields hold and
// compute nothing themselves; callers set a new marker to change them.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "platform/Observable.h"
#include "songs/model/Marker.h"
#include "transcribe/screen/DisplaySettings.h"

namespace tickora {

// The toolkit colour of a section colour: its asset colour by name or its own.
QColor qColorOfSection(const SectionColor& color);
// The toolkit colour of a marker's section; none when it has none.
std::optional<QColor> sectionQColor(const Marker& marker);

// A capsule holding a centred text, as wide as its padded text or, with a fixed
// width, as wide as its parent offers up to that width (long texts wrap).
// Without a marker it draws nothing and keeps its place.
class CapsuleLabel : public QWidget {
  public:
    static constexpr int kHorizontalPadding = 16;
    static constexpr int kVerticalPadding = 4;
    static constexpr double kOutlineWidth = 2.0;

    explicit CapsuleLabel(std::optional<double> fixedWidth, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    QColor textColor() const { return textColor_; }
    QColor fillColor() const { return fill_; }
    // Invalid when no outline shows.
    QColor outlineColor() const { return outline_; }
    bool drawsCapsule() const { return drawsCapsule_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void setContent(bool drawsCapsule, QString text, QColor textColor, QColor fill, QColor outline);
    void paintEvent(QPaintEvent* event) override;
    // The style sheet may set the font after the size was first asked for.
    void changeEvent(QEvent* event) override;

  private:
    int textWidthLimit(int width) const;
    int oneLineWidth() const;
    std::optional<double> fixedWidth_;
    bool drawsCapsule_ = false;
    QString text_;
    QColor textColor_;
    QColor fill_;
    QColor outline_;
};

class SectionTitleView : public CapsuleLabel {
  public:
    SectionTitleView(std::optional<Marker> marker, std::optional<double> fixedWidth, bool borderOnly,
                     QWidget* parent = nullptr);
    void setMarker(std::optional<Marker> marker);

  private:
    bool borderOnly_;
};

class SelectedBarView : public CapsuleLabel {
  public:
    SelectedBarView(std::optional<Marker> marker, std::optional<double> fixedWidth, bool useSectionColorOutline,
                    QWidget* parent = nullptr);
    void setMarker(std::optional<Marker> marker);

  private:
    bool useSectionColorOutline_;
};

// "8 Bars 4/4 120 BPM": the tempo only in the detailed mode; it follows the
// list's display settings as they change.
class SectionTitleAndBarCountView : public QWidget {
  public:
    SectionTitleAndBarCountView(std::shared_ptr<DisplaySettings> displaySettings, std::optional<Marker> marker,
                                QWidget* parent = nullptr);
    void setMarker(std::optional<Marker> marker);
    // The texts shown, in order.
    std::vector<std::string> texts() const;

  private:
    void rebuild();
    std::shared_ptr<DisplaySettings> displaySettings_;
    std::optional<Marker> marker_;
    std::vector<QLabel*> labels_;
    Cancellable modeChanged_;
};

// The section's free text in the secondary colour; hidden without one.
class SectionDetailsView : public QLabel {
  public:
    explicit SectionDetailsView(std::optional<std::string> sectionDetails, QWidget* parent = nullptr);
    void setSectionDetails(std::optional<std::string> sectionDetails);
};

}  // namespace tickora
