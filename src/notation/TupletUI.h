// The tuplet of one note group as the older screens read it: the text over the
// group, whether a bracket line is drawn, and the actual:normal note counts.
// It is a shared object: every copy of a group holds the same one, so a change
// made through one copy is seen by all; a rebuild of the group replaces it.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tickora::notation {

class TupletUI {
  public:
    TupletUI(std::optional<std::string> label, bool showLine, int actualNotes, int normalNotes)
        : label_(std::move(label)),
          showLine_(showLine),
          actualNotes_(actualNotes),
          normalNotes_(normalNotes) {}

    static std::shared_ptr<TupletUI> make(std::optional<std::string> label, bool showLine, int actualNotes,
                                          int normalNotes) {
        return std::make_shared<TupletUI>(std::move(label), showLine, actualNotes, normalNotes);
    }

    const std::optional<std::string>& label() const { return label_; }
    void setLabel(std::optional<std::string> label) { label_ = std::move(label); }
    bool showLine() const { return showLine_; }
    void setShowLine(bool show) { showLine_ = show; }
    int actualNotes() const { return actualNotes_; }
    void setActualNotes(int n) { actualNotes_ = n; }
    int normalNotes() const { return normalNotes_; }
    void setNormalNotes(int n) { normalNotes_ = n; }

    friend bool operator==(const TupletUI&, const TupletUI&) = default;

  private:
    std::optional<std::string> label_;
    bool showLine_;
    int actualNotes_;
    int normalNotes_;
};

}  // namespace tickora::notation
