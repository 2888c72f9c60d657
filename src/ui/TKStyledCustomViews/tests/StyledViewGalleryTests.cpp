// Every styled view class drawn in the light and the dark appearance, one PNG per
// appearance for a person to look at. Each class is checked for the look the
// theme gives it in that appearance; a class meant to draw that draws nothing
// fails, and so does a container meant to stay see-through that paints.
#include <QPainter>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StyledFixture.h"
#include "platform/ui/TableViewCell.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/ButtonHelper.h"
#include "ui/TKStyledCustomViews/ControlPanel.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/TKStyledCustomViews/MyShowcase.h"
#include "ui/TKStyledCustomViews/ScreenHelpers.h"
#include "ui/TKStyledCustomViews/StyledBars.h"
#include "ui/TKStyledCustomViews/StyledButtons.h"
#include "ui/TKStyledCustomViews/StyledLabels.h"
#include "ui/TKStyledCustomViews/StyledViews.h"
#include "ui/TKStyledCustomViews/TouchHelpers.h"

namespace tickora {
namespace {

// Says how an entry's rendered image is judged in the test's switch.
enum class Look {
    fill,         // the colour fills the view (checked near its left edge)
    titleOnFill,  // a fill and a title in another colour
    title,        // a title or text in the colour on a clear ground
    draws,        // draws something (platform bars and tables, helpers)
    clear,        // a container without a look of its own draws nothing
};

// One gallery tile. make returns a new unparented widget that the test owns. fill and title are
// functions, so their colours are read at check time, in whatever appearance is installed then.
struct Entry {
    std::string name;
    std::function<QWidget*()> make;
    Look look;
    std::function<QColor()> fill = {};
    std::function<QColor()> title = {};
};

// Centred, 20-pixel bold text gives solid glyph pixels. contains() needs these, because it only
// counts pixels with alpha above 200.
template <class Label>
QWidget* label() {
    auto* view = new Label();
    view->setText(std::string("Label text"));
    view->setAlignment(Qt::AlignCenter);
    QFont font = view->font();
    font.setPixelSize(20);
    font.setBold(true);
    view->setFont(font);
    return view;
}

// A selected state is applied only when one is given, so calls without an argument keep the
// button's default state.
template <class Button>
QWidget* button(std::optional<bool> selected = std::nullopt) {
    auto* view = new Button();
    view->setTitle("Button");
    QFont font = view->font();
    font.setPixelSize(20);
    font.setBold(true);
    view->setFont(font);
    if (selected) view->setSelected(*selected);
    return view;
}

// Resolves an asset colour symbol to the colour it has in the current appearance.
QColor asset(const ColorResource& (*symbol)()) {
    return symbol().color();
}

std::vector<Entry> entries() {
    using C = ColorResource;
    // Wraps a symbol in a closure, so the colour is looked up only when the check calls it.
    auto color = [](const ColorResource& (*symbol)()) { return [symbol] { return asset(symbol); }; };
    // A colour that is the same in every appearance.
    auto fixed = [](QColor c) { return [c] { return c; }; };
    std::vector<Entry> list = {
        {"StandardBGView", [] { return new StandardBGView(); }, Look::fill, color(&C::mainViewBackground)},
        {"TranscribeExtendView", [] { return new TranscribeExtendView(); }, Look::fill,
         color(&C::transcribeExtend)},
        {"NavBarExtendView", [] { return new NavBarExtendView(); }, Look::fill,
         color(&C::navBarMainBackground)},
        {"TabBarExtendView", [] { return new TabBarExtendView(); }, Look::fill, fixed(Qt::black)},
        {"GoalListCellBGView", [] { return new GoalListCellBGView(); }, Look::fill, color(&C::goalListCell)},
        {"ControlPanel", [] { return new ControlPanel(); }, Look::fill, color(&C::mainViewBackground)},
        {"PickerBGView", [] { return label<PickerBGView>(); }, Look::fill, color(&C::mainViewBackground)},
        {"ButtonWithBody", [] { return button<ButtonWithBody>(); }, Look::titleOnFill, color(&C::main),
         fixed(Qt::black)},
        {"ButtonShowsBGWhenSelected (selected)", [] { return button<ButtonShowsBGWhenSelected>(true); },
         Look::titleOnFill, color(&C::main), fixed(Qt::black)},
        {"ButtonShowsBGWhenSelected", [] { return button<ButtonShowsBGWhenSelected>(false); },
         Look::titleOnFill, color(&C::buttonBG), color(&C::main)},
        {"NoteEditButton", [] { return button<NoteEditButton>(); }, Look::title, {}, fixed(Qt::white)},
        {"WhiteTextButton", [] { return button<WhiteTextButton>(); }, Look::title, {}, fixed(Qt::white)},
        {"DestructiveButton",
         [] { return button<DestructiveButton>(); },
         Look::title,
         {},
         color(&C::overridden)},
        {"PracticeLogButton",
         [] { return button<PracticeLogButton>(); },
         Look::title,
         {},
         color(&C::practiceLogColor)},
        {"PracticeLogButton (selected)",
         [] { return button<PracticeLogButton>(true); },
         Look::title,
         {},
         color(&C::goalSpecific)},
        {"TKBackButton", [] { return button<TKBackButton>(); }, Look::title, {}, color(&C::main)},
        {"SecondaryLabel",
         [] { return label<SecondaryLabel>(); },
         Look::title,
         {},
         color(&C::labelSecondary)},
        {"ButtonLabel", [] { return label<ButtonLabel>(); }, Look::title, {}, color(&C::main)},
        {"InboxMessagesBadge",
         [] { return label<InboxMessagesBadge>(); },
         Look::title,
         {},
         [] { return Color::label(); }},
        {"CloseButtonX", [] { return new CloseButtonX(Qt::white, Qt::white); }, Look::draws},
        {"NoSwipeButton",
         [] {
             // The button is given an image so that it has something to draw; it is judged only by
             // Look::draws.
             NoSwipeButton* view = NoSwipeButton::buttonWithMenuAsPrimaryAction(true);
             view->setImage("ellipsis.circle");
             return view;
         },
         Look::draws},
        {"Back button", [] { return ButtonHelper::createBackToAllPlaylistsButton(); }, Look::draws},
        {"NavBarForLibrary", [] { return new NavBarForLibrary(); }, Look::draws},
        {"ToolBarForPresetOrPlaylist", [] { return new ToolBarForPresetOrPlaylist(); }, Look::draws},
        {"PresetsTableView", [] { return new PresetsTableView(); }, Look::draws},
        {"PlaylistTableView", [] { return new PlaylistTableView(); }, Look::draws},
        {"PlaylistManagerTableView", [] { return new PlaylistManagerTableView(); }, Look::draws},
        {"mySegmentedControl",
         [] {
             return new mySegmentedControl({"Date", "Name", "Time"});
         },
         Look::draws},
        {"MyShowcase",
         [] {
             auto* view = new MyShowcase();
             view->setShowcaseRect(QRect(20, 10, 60, 40));
             return view;
         },
         Look::draws},
        {"MyPopTipView", [] { return new MyPopTipView("A tip for you"); }, Look::draws},
    };
    // Each of these ten containers is expected to draw nothing at all.
    for (const char* container :
         {"SequencerAndLibraryParentView", "SequencerAndLibraryANCHORView", "ControlButtonParentView",
          "MainParentView", "TranscribeParentView", "MetronomeParentView", "SingleLinkPlaylistCellView",
          "ToolBarView", "ViewWithRoundedCorners", "VolumeMixerStackView"}) {
        const std::string name = container;
        list.push_back({name,
                        [name]() -> QWidget* {
                            if (name == "SequencerAndLibraryParentView")
                                return new SequencerAndLibraryParentView();
                            if (name == "SequencerAndLibraryANCHORView")
                                return new SequencerAndLibraryANCHORView();
                            if (name == "ControlButtonParentView") return new ControlButtonParentView();
                            if (name == "MainParentView") return new MainParentView();
                            if (name == "TranscribeParentView") return new TranscribeParentView();
                            if (name == "MetronomeParentView") return new MetronomeParentView();
                            if (name == "SingleLinkPlaylistCellView") return new SingleLinkPlaylistCellView();
                            if (name == "ToolBarView") return new ToolBarView();
                            if (name == "ViewWithRoundedCorners") return new ViewWithRoundedCorners();
                            return new VolumeMixerStackView();
                        },
                        Look::clear});
    }
    return list;
}

// Any pixel with nonzero alpha counts. render() starts from a fully transparent image, so any
// painting at all is detected.
bool drawsAnything(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

class StyledViewGalleryTest : public StyledFixture,
                              public ::testing::WithParamInterface<Color::Appearance> {};

TEST_P(StyledViewGalleryTest, EveryClassDrawsItsLookInTheAppearance) {
    const Color::Appearance appearance = GetParam();
    // Installs the styled look for this parameter before the entries are built or any colour is
    // read.
    setAppearance(appearance);
    const std::vector<Entry> list = entries();
    const QSize tile(220, 56);
    const int caption = 18, columns = 3;
    // Rows round up: 40 entries in 3 columns make (40 + 2) / 3 = 14 rows, so the sheet is 3 × 236
    // + 16 = 724 wide and 14 × 88 + 16 = 1248 high.
    const int rows = (int(list.size()) + columns - 1) / columns;
    QImage sheet(columns * (tile.width() + 16) + 16, rows * (tile.height() + caption + 14) + 16,
                 QImage::Format_ARGB32_Premultiplied);
    // A mid-grey ground, so white and black titles both show.
    sheet.fill(QColor(128, 128, 134));
    QPainter painter(&sheet);

    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry& entry = list[i];
        std::unique_ptr<QWidget> view(entry.make());
        view->resize(tile);
        const QImage image = render(view.get());
        // Each cell is 236 wide (tile plus 16) and 88 high (tile, caption and 14). Entry 4, for
        // example, lands at column 1, row 1, that is (252, 104).
        const QPoint at(16 + int(i % columns) * (tile.width() + 16),
                        16 + int(i / columns) * (tile.height() + caption + 14));
        painter.drawImage(at, image);
        painter.setPen(Qt::white);
        // The caption sits just under the tile, 2 pixels below its bottom.
        painter.drawText(QRect(at + QPoint(0, tile.height() + 2), QSize(tile.width(), caption)),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(entry.name));

        // Adds the entry's name to every failure message in this iteration.
        SCOPED_TRACE(entry.name);
        switch (entry.look) {
            case Look::fill:
            case Look::titleOnFill:
                // The fill is sampled at (12, 28), the middle row near the left edge, where a
                // centred title is not expected to reach.
                EXPECT_TRUE(near(image.pixelColor(12, tile.height() / 2), entry.fill()))
                    << image.pixelColor(12, tile.height() / 2).name().toStdString() << " instead of "
                    << entry.fill().name().toStdString();
                if (entry.look == Look::titleOnFill) {
                    // The title colour may appear anywhere in the tile.
                    EXPECT_TRUE(contains(image, entry.title()));
                }
                break;
            case Look::title:
                EXPECT_TRUE(contains(image, entry.title()))
                    << "no text in " << entry.title().name().toStdString();
                break;
            case Look::draws:
                EXPECT_TRUE(drawsAnything(image));
                break;
            case Look::clear:
                // A container meant to stay see-through fails if even one pixel has any alpha.
                EXPECT_FALSE(drawsAnything(image));
                break;
        }
    }
    painter.end();
    // Each appearance writes its own sheet, so the light and dark runs do not overwrite each
    // other.
    const std::string file =
        appearance == Color::Appearance::Dark ? "styled-views-dark.png" : "styled-views-light.png";
    EXPECT_TRUE(sheet.save(QString::fromStdString(uitest::screenshotPath(file)), "PNG"));
}

// Runs the test once per appearance; the name generator gives the instances the suffixes Light and
// Dark.
INSTANTIATE_TEST_SUITE_P(Appearances, StyledViewGalleryTest,
                         ::testing::Values(Color::Appearance::Light, Color::Appearance::Dark),
                         [](const auto& info) {
                             return info.param == Color::Appearance::Dark ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace tickora
