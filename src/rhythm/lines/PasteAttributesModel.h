// The paste-attributes chooser's rules without its widgets: which attributes
// of the clipboard preset are pasted (fifteen rows, each a list of attribute
// keys), from which rhythm of the clipboard preset (0 rhythm 1, 1 rhythm 2,
// 3 both) into which rhythm of the destination. The chooser only collects the
// choice and confirms it; its delegate pastes. A row of line attributes needs
// both lines chosen; the preset-wide rows need none.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DispatchTimer.h"
#include "rhythm/lines/LinePanelPort.h"

namespace tickora {

class PasteAttributesTableViewControllerDelegate {
  public:
    virtual ~PasteAttributesTableViewControllerDelegate() = default;
    virtual void pasteAttributesTableViewControllerDidCancel() = 0;
    // A line never chosen arrives as 0.
    virtual void pasteAttributesTableViewControllerDidPasteWithAttributeKeys(
        const std::vector<std::string>& keys, std::int64_t sourceMet, std::int64_t destinationMet) = 0;
};

struct PasteAttributesInputs {
    std::optional<std::int64_t> sourceMetronome;
    std::optional<std::int64_t> destinationMetronome;
    std::string clipboardName;
    std::string destinationName;
    std::int64_t numberOfSelectedPresets = 1;
    bool bothButtonHidden = false;
};

class PasteAttributesModel {
  public:
    static constexpr const char* kTitle = "Paste Attributes";
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 480;
    static constexpr double kPasteDelay = 0.4;
    static constexpr const char* kHelpPageKey = "URL_Help_CopyPaste";
    static constexpr const char* kTipItem = "PasteAttributesInfo";
    static constexpr const char* kTipTitle = "Learn More";
    static constexpr const char* kTipMessage =
        "Tap the \u24D8 button in the navigation bar to learn more about Copy/Paste";
    static constexpr const char* kExplanation =
        "Select the attributes you want to paste from the options below";
    static constexpr const char* kWhoops = "Whoops";
    // The line buttons' tags.
    enum Tag : std::int64_t { sMet1 = 0, sMet2 = 1, dMet1 = 2, dMet2 = 3, sMetBoth = 4, dMetBoth = 5 };
    static constexpr std::int64_t kBoth = 3;

    struct Row {
        std::string title;
        std::vector<std::string> keys;
    };
    struct Section {
        std::string header;
        std::vector<Row> rows;
    };
    // attributeKeysMaster: the table, 15 rows in three sections.
    static const std::vector<Section>& attributeKeysMaster();
    // attributeMetronomeKeys: the 20 keys that belong to a rhythm line.
    static const std::set<std::string>& attributeMetronomeKeys();

    PasteAttributesModel(PasteAttributesTableViewControllerDelegate& delegate, PasteAttributesInputs inputs);
    ~PasteAttributesModel();

    void setView(LinePanelPort* view) { view_ = view; }

    const PasteAttributesInputs& inputs() const { return inputs_; }
    std::optional<std::int64_t> sourceMetronome() const { return source_; }
    std::optional<std::int64_t> destinationMetronome() const { return destination_; }
    const std::set<std::string>& attributeKeysToPaste() const { return keys_; }

    // What the screen shows.
    std::string xPresetsText() const;
    std::string instructionText() const;
    bool instructionFlashes() const { return !source_ || !destination_; }
    bool isButtonSelected(std::int64_t tag) const;
    bool sourceSectionFixed() const {
        return inputs_.bothButtonHidden && inputs_.sourceMetronome.has_value();
    }
    bool destinationSectionFixed() const {
        return inputs_.bothButtonHidden && inputs_.destinationMetronome.has_value();
    }
    bool isRowSelected(int section, int row) const;
    bool selectAllSelected() const { return selectAll_; }

    void metButtonTouched(std::int64_t tag);
    void didSelectRow(int section, int row);
    void didDeselectRow(int section, int row);
    void selectAll();
    void pastePressed();
    void cancelPressed();
    void moreInfoPressed();

  private:
    void changed();
    void whoops(const std::string& message);
    void confirmedPaste();

    PasteAttributesTableViewControllerDelegate& delegate_;
    PasteAttributesInputs inputs_;
    LinePanelPort* view_ = nullptr;
    std::optional<std::int64_t> source_;
    std::optional<std::int64_t> destination_;
    std::set<std::string> keys_;
    std::set<std::pair<int, int>> rows_;
    bool selectAll_ = false;
    CancelToken pending_;
};

}  // namespace tickora
