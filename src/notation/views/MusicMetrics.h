// The drawing formulas of the notation module, over one font size F: every
// length of the native views and of the notation page derives from the staff
// space s = 0.252 F, which is also the height of a note head.
#pragma once

namespace tickora::notation {

struct MusicMetrics {
    static double staffSpace(double fontSize) { return 0.252 * fontSize; }
    static double half(double value) { return 0.5 * value; }
    // Where the beams start: 1.5 spaces above the top staff line, or three
    // spaces above the highest note's centre when that note stands above the
    // space just over the middle line (offset T < -1).
    static double beamLineY(double highestNoteOffset, double fontSize);
    static double twoAndAHalfSpaces(double fontSize) { return 2.5 * staffSpace(fontSize); }
    static double staffHeight(int lines, double fontSize) { return staffSpace(fontSize) * (lines - 1); }

    // The fixed proportions of the note drawing.
    static double stemX(double fontSize) { return 1.25 * staffSpace(fontSize); }
    static double stemWidth(double fontSize) { return 0.027 * fontSize; }
    static double noteHeadX(double fontSize) { return stemX(fontSize) + stemWidth(fontSize); }
    static double beamThickness(double fontSize) { return 0.1 * fontSize; }
    static double beamGap(double fontSize) { return 0.05 * fontSize; }
    static constexpr double kTieLength = 2;  // in note-head heights
    // y of a staff offset inside the staff box (offsets count half spaces down
    // from the middle line).
    static double staffOffsetY(double offset, double fontSize) {
        const double h = staffSpace(fontSize);
        return 2 * h + offset * h / 2;
    }
};

}  // namespace tickora::notation
