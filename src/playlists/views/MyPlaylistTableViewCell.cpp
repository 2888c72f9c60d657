/*
 * Draws one playlist row on the library screen from the look that PlaylistItemCellModel computes.
 * Each table call updates the model and then calls render(), which runs the model's layout pass
 * and copies the resulting look onto a widget tree built once in the constructor. That tree holds
 * a name-and-details stack, a row linking to another playlist, a single link button, the trailing
 * marks and buttons, and two overlays for the flash and the solo fade. The helpers change a
 * label's text, colour or visibility only when it differs. render also caches the font,
 * auto-advance image and link symbol it last applied, so a render that changes nothing leaves the
 * widgets untouched. Button taps and highlight changes go to the cell's delegate when one is set.
 */
#include "playlists/views/MyPlaylistTableViewCell.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "main/state/TKState.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Animator.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {

namespace {
// Sizes in pixels: the row's leading inset, the side of the trailing buttons, and the smaller side
// of the cue and auto-advance marks.
constexpr int kInset = 10;
constexpr int kButtonSize = 32;
constexpr int kMarkSize = 22;
constexpr double kDetailFontSize = 13;
const QColor kNumberColor(142, 142, 147);
// The selected row while not editing.
const QColor kSelectedColor = QColor::fromRgbF(0.467f, 0.526f, 0.588f, 1.0f);

// Labels are plain text, so a name that contains markup characters is shown exactly as typed.
QLabel* makeLabel(QWidget* parent, const char* name, double size = kDetailFontSize) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(assets::font("HelveticaNeue", size));
    return label;
}

// Comparing first keeps a render that changes nothing from touching the label.
void setTextIfChanged(QLabel* label, const std::string& text) {
    const QString q = QString::fromStdString(text);
    if (label->text() != q) label->setText(q);
}

void setColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // Only the WindowText role is changed, because QLabel draws its text in that role.
    if (palette.color(QPalette::WindowText) == color) return;
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void setShown(QWidget* widget, bool shown) {
    // isVisibleTo(parent) checks the widget's own shown state against its parent. The check
    // therefore still works while the cell itself is hidden, whereas isVisible would report false
    // under a hidden ancestor and re-show the widget on every render.
    if (widget->isVisibleTo(widget->parentWidget()) != shown) widget->setVisible(shown);
}

Button* makeButton(QWidget* parent, const char* name, const char* symbol, const QColor& tint) {
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setImage(symbol, tint);
    button->setFixedSize(kButtonSize, kButtonSize);
    return button;
}

// A see-through layer over the row that takes no clicks.
QWidget* makeOverlay(QWidget* parent, const char* name, const QColor& color) {
    auto* view = new QWidget(parent);
    view->setObjectName(name);
    // Clicks pass through the overlay to the row's buttons beneath it.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    return view;
}
}  // namespace

// The row's number in gray, then its name, cut with an ellipsis when the room
// ends. Painted directly: a table page holds many of these, and a rich-text
// label would lay out a document for each.
class PlaylistItemNameView : public QWidget {
  public:
    // With the horizontal policy Ignored, the layout may give this view any width, even less than
    // the text needs; paintEvent then elides the name to fit.
    explicit PlaylistItemNameView(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void set(const QString& number, const QString& name, const QFont& nameFont, Qt::Alignment alignment,
             const QColor& nameColor) {
        // All five inputs are compared, so an identical call neither repaints nor relayouts.
        if (number == number_ && name == name_ && nameFont == font() && alignment == alignment_ &&
            nameColor == nameColor_)
            return;
        // Only a font change alters the size hint, so only then does updateGeometry ask the layout
        // for a new height.
        const bool resized = nameFont != font();
        number_ = number;
        name_ = name;
        alignment_ = alignment;
        nameColor_ = nameColor;
        if (resized) {
            setFont(nameFont);
            updateGeometry();
        }
        update();
    }
    // The height follows the font, one line plus 2 px; the width of 100 is nominal because the
    // horizontal policy is Ignored.
    QSize sizeHint() const override { return QSize(100, fontMetrics().height() + 2); }
    QSize minimumSizeHint() const override { return QSize(0, fontMetrics().height()); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        const int numberWidth = metrics.horizontalAdvance(number_);
        // The number is never cut; the name gets the remaining width, clamped at zero. For
        // example, at a width of 200 with a number 30 px wide, the name is elided to 170 px.
        const QString name = metrics.elidedText(name_, Qt::ElideRight, std::max(0, width() - numberWidth));
        const int total = numberWidth + metrics.horizontalAdvance(name);
        int x = 0;
        // The leftover space decides the start. At a width of 200 with text 150 px wide, right
        // alignment starts at 50 and centring at 25. When the text is wider than the view, the
        // clamp below keeps x at 0 so the number stays visible.
        if (alignment_ & Qt::AlignRight) x = width() - total;
        if (alignment_ & Qt::AlignHCenter) x = (width() - total) / 2;
        x = std::max(0, x);
        // Centres the line vertically: with a height of 30, a line height of 20 and an ascent of
        // 16, the baseline is (30 - 20) / 2 + 16 = 21.
        const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
        painter.setPen(kNumberColor);
        painter.drawText(x, baseline, number_);
        painter.setPen(nameColor_);
        painter.drawText(x + numberWidth, baseline, name);
    }

  private:
    QString number_;
    QString name_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    QColor nameColor_;
};

QWidget* MyPlaylistTableViewCell::itemName() const { return itemName_; }

MyPlaylistTableViewCell::MyPlaylistTableViewCell() : PlaylistItemCell(CellStyle::Default, kReuseIdentifier) {
    setBackgroundColor(Qt::transparent);
    setAppearanceSelectedBackgroundColor(ColorResource::tableCellBackgroundSelected());
    // The base cell's text label is hidden because the row draws its name in itemName_.
    textLabel()->hide();

    body_ = new QWidget(contentView());
    body_->setObjectName("cellBody");
    contentLayout()->addWidget(body_, 1);
    auto* row = new QHBoxLayout(body_);
    row->setContentsMargins(kInset, 2, 4, 2);
    row->setSpacing(6);

    // The name and, under it, the item's details.
    nameStack_ = new QWidget(body_);
    nameStack_->setObjectName("itemNameAndLabelsStack");
    auto* stack = new QVBoxLayout(nameStack_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    itemName_ = new PlaylistItemNameView(nameStack_);
    itemName_->setObjectName("itemName");
    stack->addWidget(itemName_);
    detailsRow_ = new QWidget(nameStack_);
    auto* details = new QHBoxLayout(detailsRow_);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(4);
    tempoNoteRate_ = makeLabel(detailsRow_, "tempoNoteRate", kNoteRateFontSize);
    // The note-rate label is switched to the "Rhythms" face, so its text is drawn in that font
    // rather than HelveticaNeue.
    tempoNoteRate_->setFont(assets::font("Rhythms", kNoteRateFontSize));
    tempo_ = makeLabel(detailsRow_, "tempo");
    tapSymbol_ = new QLabel(detailsRow_);
    tapSymbol_->setObjectName("tempoTapSymbol");
    tapSymbol_->setPixmap(
        assets::symbolPixmap("hand.tap.fill", QSize(14, 14), ColorResource::labelSecondary().color()));
    tempoKey_ = makeLabel(detailsRow_, "tempoKey");
    repeats_ = makeLabel(detailsRow_, "repeats");
    lengthInfo_ = makeLabel(detailsRow_, "lengthInfo");
    songLength_ = makeLabel(detailsRow_, "songLength");
    pdfLabel_ = makeLabel(detailsRow_, "pdfLabel", 11);
    pdfLabel_->setText("PDF");
    eyeLabel_ = new QLabel(detailsRow_);
    eyeLabel_->setObjectName("eyeLabel");
    QColor faded = ColorResource::labelSecondary().color();
    // A half-transparent secondary colour, shared by the eye mark and the PDF label.
    faded.setAlphaF(0.5f);
    eyeLabel_->setPixmap(assets::symbolPixmap("eye", QSize(16, 16), faded));
    setColor(pdfLabel_, faded);
    // Widgets appear left to right in the order they are added. The stretch after songLength
    // pushes the PDF and eye marks to the trailing end.
    for (QWidget* w : {static_cast<QWidget*>(tempoNoteRate_), static_cast<QWidget*>(tempo_), static_cast<QWidget*>(tapSymbol_),
                       static_cast<QWidget*>(tempoKey_), static_cast<QWidget*>(repeats_),
                       static_cast<QWidget*>(lengthInfo_), static_cast<QWidget*>(songLength_)})
        details->addWidget(w);
    details->addStretch(1);
    details->addWidget(pdfLabel_);
    details->addWidget(eyeLabel_);
    stack->addWidget(detailsRow_);
    // The name stack, the link row and the single link button each take stretch 1 in the same row;
    // render shows them by the model's flags, so the visible ones share the width.
    row->addWidget(nameStack_, 1);

    // A link to another playlist: its title and the button that loads it.
    showButtonsOnlyView_ = new QWidget(body_);
    showButtonsOnlyView_->setObjectName("showButtonsOnlyView");
    auto* linkRow = new QHBoxLayout(showButtonsOnlyView_);
    linkRow->setContentsMargins(0, 0, 0, 0);
    showButtonsOnlyLabel_ = makeLabel(showButtonsOnlyView_, "showButtonsOnlyLabel", 18);
    showButtonsOnlyLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    loadPlaylistButton_ = makeButton(showButtonsOnlyView_, "loadPlaylistButton", "chevron.right.circle",
                                     ColorResource::main().color());
    linkRow->addWidget(showButtonsOnlyLabel_, 1);
    linkRow->addWidget(loadPlaylistButton_);
    row->addWidget(showButtonsOnlyView_, 1);

    // A website or video: one wide button.
    singleLinkButtonParentView_ = new QWidget(body_);
    singleLinkButtonParentView_->setObjectName("singleLinkButtonParentView");
    auto* single = new QHBoxLayout(singleLinkButtonParentView_);
    single->setContentsMargins(0, 0, 0, 0);
    loadLinkButton_ = new Button(singleLinkButtonParentView_);
    loadLinkButton_->setObjectName("loadLinkButton");
    loadLinkButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    loadLinkButton_->setFont(assets::font("HelveticaNeue", 18));
    single->addWidget(loadLinkButton_, 1, Qt::AlignLeft);
    row->addWidget(singleLinkButtonParentView_, 1);

    // The marks and buttons at the trailing edge.
    rightButtons_ = new QWidget(body_);
    rightButtons_->setObjectName("rightControlButtonsStackView");
    auto* right = new QHBoxLayout(rightButtons_);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(2);
    const QColor buttonTint = ColorResource::main().color();
    cueSoundLabel_ = makeButton(rightButtons_, "cueSoundLabel", "speaker.wave.2", buttonTint);
    // The marks are shrunk from the 32 px button size to 22 px.
    cueSoundLabel_->setFixedSize(kMarkSize, kMarkSize);
    autoAdvanceGroup_ = new QWidget(rightButtons_);
    autoAdvanceGroup_->setObjectName("autoAdvanceGroup");
    auto* autoRow = new QHBoxLayout(autoAdvanceGroup_);
    autoRow->setContentsMargins(0, 0, 0, 0);
    // The question-mark image is only the starting image. render replaces it once the model's
    // image, together with its stop flag, differs from what was last applied.
    autoAdvanceLabel_ = makeButton(autoAdvanceGroup_, "autoAdvanceLabel", "questionmark", buttonTint);
    autoAdvanceLabel_->setFixedSize(kMarkSize, kMarkSize);
    autoRow->addWidget(autoAdvanceLabel_);
    moreInfoButton_ = makeButton(rightButtons_, "moreInfoButton", "info.circle", buttonTint);
    gearButton_ = makeButton(rightButtons_, "gearButton", "gearshape.fill", buttonTint);
    right->addWidget(cueSoundLabel_);
    right->addWidget(autoAdvanceGroup_);
    right->addWidget(moreInfoButton_);
    right->addWidget(gearButton_);
    row->addWidget(rightButtons_);

    // The overlays are children of the cell, not of any layout, so resizeEvent positions them by
    // hand to cover the whole row.
    flashView_ = makeOverlay(this, "flashView", ColorResource::main().color());
    flashView_->hide();
    // The fade is the overlay's own see-through colour, so drawing it needs no opacity effect.
    soloFadeView_ = makeOverlay(this, "soloFadeView", QColor(0, 0, 0, 0));
    // A see-through cue mark keeps its place, so the marks beside it stay put.
    QSizePolicy keepPlace = cueSoundLabel_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    cueSoundLabel_->setSizePolicy(keepPlace);

    // Each click reaches the delegate only if one is set at click time. Because the cell is the
    // connection's context, Qt drops these connections when the cell is destroyed.
    QObject::connect(gearButton_, &QToolButton::clicked, this, [this] {
        if (delegate()) delegate()->setlistItemGearButtonTouched(*this);
    });
    QObject::connect(moreInfoButton_, &QToolButton::clicked, this, [this] {
        if (delegate()) delegate()->setlistItemMoreInfoButtonTouched(*this);
    });
    QObject::connect(loadPlaylistButton_, &QToolButton::clicked, this, [this] {
        if (delegate()) delegate()->setlistLinkButtonTouched(*this);
    });
    // The link button goes through loadLinkButtonTouched, so its select-mode refusal applies to
    // clicks as well.
    QObject::connect(loadLinkButton_, &QToolButton::clicked, this, [this] { loadLinkButtonTouched(); });

    setColor(tempo_, ColorResource::labelPrimary().color());
    setColor(repeats_, ColorResource::labelPrimary().color());
    setColor(tempoKey_, ColorResource::labelSecondary().color());
    setColor(lengthInfo_, ColorResource::labelSecondary().color());
    setColor(songLength_, ColorResource::labelSecondary().color());
    setColor(showButtonsOnlyLabel_, ColorResource::labelPrimary().color());
    // The first render applies the model's starting look before any table call arrives.
    render();
}

// Only the model is updated here, with no render, so the new size appears at the next call that
// renders.
void MyPlaylistTableViewCell::setPlaylistItemFontSize(double size) { model_.playlistItemFontSize = size; }

void MyPlaylistTableViewCell::showBlankState() {
    model_.showBlankState();
    render();
}

void MyPlaylistTableViewCell::showEmptyPlaylistState() {
    model_.showEmptyPlaylistState();
    render();
}

void MyPlaylistTableViewCell::setPresetName(const std::string& name) {
    model_.setPresetName(name);
    render();
}

void MyPlaylistTableViewCell::showErrorState() {
    model_.showErrorState();
    render();
}

void MyPlaylistTableViewCell::setPlaylistItemNumber(const std::string& number) {
    model_.setPlaylistItemNumber(number);
    render();
}

void MyPlaylistTableViewCell::configureBasicsWithSetlistSong(const SetlistSong::Ptr& item) {
    // The model receives the row's current index before it configures the row.
    model_.rowNumber = rowNumber();
    model_.configureBasicsWithSetlistSong(item);
    setSelectionStyle(SelectionStyle::Default);
    render();
}

void MyPlaylistTableViewCell::displayButtonsOnlyWithSetlistSong(const SetlistSong::Ptr& item) {
    // The select-mode state is read from TKState at the time of the call; a later change of mode
    // shows only when the row is configured again.
    model_.displayButtonsOnlyWithSetlistSong(item, TKState::isInLibrarySelectMode());
    render();
}

void MyPlaylistTableViewCell::displayLinkToOtherSetlistWithSetlistSong(const SetlistSong::Ptr& item) {
    model_.displayLinkToOtherSetlistWithSetlistSong(
        item, TKState::isInPlaylistEditMode() || TKState::isInLibrarySelectMode());
    render();
}

void MyPlaylistTableViewCell::configureForRegularItemWithSetlistSong(const SetlistSong::Ptr& item, bool itemIsSoloed,
                                                                     bool isAutoAdvanceOn, bool isVoiceCueOn) {
    model_.configureForRegularItemWithSetlistSong(item, itemIsSoloed, isAutoAdvanceOn, isVoiceCueOn);
    render();
}

void MyPlaylistTableViewCell::setItemIsLoaded(bool loaded) {
    model_.setItemIsLoaded(loaded);
    render();
}

void MyPlaylistTableViewCell::setSelected(bool selected, bool animated) {
    // The selection colour is chosen on every call, dark gray while editing and kSelectedColor
    // otherwise, before the base class applies the selection.
    setSelectedBackgroundColor(isEditing() ? QColor(Qt::darkGray) : kSelectedColor);
    PlaylistItemCell::setSelected(selected, animated);
}

void MyPlaylistTableViewCell::setHighlighted(bool highlighted, bool animated) {
    // The old state is read before the base call changes it. The delegate hears only a
    // false-to-true change, so repeated highlight calls report a row once.
    const bool becomes = highlighted && !isHighlighted();
    PlaylistItemCell::setHighlighted(highlighted, animated);
    if (becomes && delegate()) delegate()->myPlaylistTableViewSelectedWithRowIndex(rowNumber());
}

void MyPlaylistTableViewCell::setEditing(bool editing, bool showsSelectionMark, bool showsReorderControl) {
    PlaylistItemCell::setEditing(editing, showsSelectionMark, showsReorderControl);
    // The base class runs first, so render reads the new editing state.
    render();
}

void MyPlaylistTableViewCell::loadLinkButtonTouched() {
    if (TKState::isInLibrarySelectMode()) return;
    if (delegate()) delegate()->setlistWebsiteButtonTouchedWithCell(*this);
}

void MyPlaylistTableViewCell::flashCellWithDuration(double seconds) {
    // The geometry is set on every flash, because a flash may come before the cell's first resize.
    flashView_->setGeometry(rect());
    flashView_->show();
    flashView_->raise();
    Animator::fade(flashView_, 1, 0);
    // The QPointer becomes null if the overlay is deleted with the cell before the fade ends, so
    // the completion never touches a freed widget.
    QPointer<QWidget> view(flashView_);
    Animator::fade(flashView_, 0, seconds, [view](bool) {
        if (view) view->hide();
    });
}

void MyPlaylistTableViewCell::resizeEvent(QResizeEvent* event) {
    PlaylistItemCell::resizeEvent(event);
    // The overlays follow the cell's full rectangle, since no layout sizes them.
    flashView_->setGeometry(rect());
    soloFadeView_->setGeometry(rect());
}

void MyPlaylistTableViewCell::render() {
    const bool editing = isEditing();
    // Both model steps take the current editing state and the global solo state; the look is read
    // only after both have run.
    model_.updateVideoWebsiteButtonText(editing);
    model_.layoutSubviews(editing, TKState::itemsAreSoloed());
    const auto& l = model_.look();

    // The name: the gray number, then the name (plain text, never markup).
    if (renderedFontFace_ != l.fontFace || renderedFontSize_ != l.fontSize) {
        renderedFontFace_ = l.fontFace;
        renderedFontSize_ = l.fontSize;
        nameFont_ = assets::font(l.fontFace, l.fontSize);
    }
    const Qt::Alignment align = l.nameAlignment == PlaylistItemCellModel::NameAlignment::right   ? Qt::AlignRight
                                : l.nameAlignment == PlaylistItemCellModel::NameAlignment::center ? Qt::AlignHCenter
                                                                                                   : Qt::AlignLeft;
    itemName_->set(QString::fromStdString(l.numberText), QString::fromStdString(l.nameText), nameFont_, align,
                   ColorResource::labelPrimary().color());
    setShown(itemName_, !l.itemNameHidden);

    setTextIfChanged(tempoNoteRate_, l.tempoNoteRate);
    // In tap mode the tempo label shows the taps text in the secondary colour and tempoKey shows
    // the key part; otherwise tempoKey is emptied.
    setTextIfChanged(tempo_, l.tempoShowsTaps ? l.tempoTaps : l.tempoText);
    setColor(tempo_, l.tempoShowsTaps ? ColorResource::labelSecondary().color() : ColorResource::labelPrimary().color());
    setTextIfChanged(tempoKey_, l.tempoShowsTaps ? l.tempoKeyPart : std::string());
    setTextIfChanged(repeats_, l.repeatsText);
    setTextIfChanged(lengthInfo_, l.lengthInfoText);
    setTextIfChanged(songLength_, l.songLengthText);
    // The details row stays visible if any of the details, the PDF mark or the eye mark shows. For
    // example, a row with hidden details but a PDF keeps the row for the PDF label alone.
    setShown(detailsRow_, !l.detailsHidden || !l.pdfLabelHidden || !l.eyeLabelHidden);
    for (QWidget* w : {static_cast<QWidget*>(tempo_), static_cast<QWidget*>(repeats_),
                       static_cast<QWidget*>(lengthInfo_), static_cast<QWidget*>(songLength_)})
        setShown(w, !l.detailsHidden);
    setShown(tapSymbol_, !l.detailsHidden && l.tempoShowsTaps);
    setShown(tempoKey_, !l.detailsHidden && l.tempoShowsTaps && !l.tempoKeyPart.empty());
    setShown(tempoNoteRate_, !l.detailsHidden && !l.tempoNoteRateHidden && !l.tempoNoteRate.empty());
    setShown(pdfLabel_, !l.pdfLabelHidden);
    setShown(eyeLabel_, !l.eyeLabelHidden);

    // The cache key appends "!" in the stop state. Switching the same image between stop (red) and
    // the normal tint therefore still re-applies it.
    if (renderedAutoAdvanceImage_ != l.autoAdvanceImage + (l.autoAdvanceIsStop ? "!" : "")) {
        renderedAutoAdvanceImage_ = l.autoAdvanceImage + (l.autoAdvanceIsStop ? "!" : "");
        autoAdvanceLabel_->setImage(l.autoAdvanceImage,
                                    l.autoAdvanceIsStop ? QColor(Qt::red) : ColorResource::main().color());
    }
    setShown(autoAdvanceGroup_, !l.autoAdvanceGroupHidden && !l.detailsHidden);
    // Header rows take the cue mark's place away; a see-through mark keeps it.
    QSizePolicy cuePlace = cueSoundLabel_->sizePolicy();
    // The policy is rewritten only when it disagrees with the model. A hidden cue gives up its
    // space, while a shown cue keeps its space even at zero alpha.
    if (cuePlace.retainSizeWhenHidden() == l.cueSoundHidden) {
        cuePlace.setRetainSizeWhenHidden(!l.cueSoundHidden);
        cueSoundLabel_->setSizePolicy(cuePlace);
    }
    // A cue that is not hidden but has alpha 0 is made invisible; because its size is retained,
    // the marks beside it do not move.
    setShown(cueSoundLabel_, !l.cueSoundHidden && l.cueSoundAlpha > 0);
    setShown(gearButton_, !l.gearButtonHidden);
    setShown(moreInfoButton_, !l.moreInfoButtonHidden);
    // A full-width name takes the buttons' room too.
    setShown(rightButtons_, l.nameLayout != PlaylistItemCellModel::NameLayout::fullWidth ||
                                !l.gearButtonHidden || !l.moreInfoButtonHidden);

    setShown(showButtonsOnlyView_, !l.showButtonsOnlyViewHidden);
    setTextIfChanged(showButtonsOnlyLabel_, l.showButtonsOnlyLabelText);
    setShown(loadPlaylistButton_, !l.loadPlaylistButtonHidden);
    setShown(singleLinkButtonParentView_, !l.singleLinkButtonParentViewHidden);
    // The name stack is hidden only when the single link button shows and the name is hidden,
    // which leaves the row's width to the link button.
    setShown(nameStack_, l.singleLinkButtonParentViewHidden || !l.itemNameHidden);
    if (loadLinkButton_->title() != l.loadLinkTitle) loadLinkButton_->setTitle(l.loadLinkTitle);
    // An empty symbol is never applied, so the button keeps its previous image.
    if (renderedLinkSymbol_ != l.loadLinkSymbol && !l.loadLinkSymbol.empty()) {
        renderedLinkSymbol_ = l.loadLinkSymbol;
        loadLinkButton_->setImage(l.loadLinkSymbol, Qt::white);
    }
    // When the model says the link takes no touches, clicks fall through the button to the row.
    loadLinkButton_->setAttribute(Qt::WA_TransparentForMouseEvents, !l.loadLinkTakesTouches);

    setShown(soloFadeView_, l.soloFadeAlpha > 0);
    if (l.soloFadeAlpha > 0) {
        QPalette fade = soloFadeView_->palette();
        // The alpha, from 0 to 1, is scaled to 0 to 255; for example, 0.4 becomes 102.
        const QColor shade(0, 0, 0, int(l.soloFadeAlpha * 255));
        if (fade.color(QPalette::Window) != shade) {
            fade.setColor(QPalette::Window, shade);
            soloFadeView_->setPalette(fade);
        }
        // Raised on every render so the fade stays above the row's widgets.
        soloFadeView_->raise();
    }
}

}  // namespace tickora
