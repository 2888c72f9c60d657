// The one catalogue of the interface's small images, so one action shows the
// same symbol on every screen: menu items, toolbars, table accessories and the
// transport buttons take their images from here. A name without a symbol is
// never an error: it gets the warning-triangle fallback, one shared image.
#pragma once

#include <QColor>

#include <string>

#include "ui/controls/SymbolImage.h"

// The plain symbol images: operation, symbol name.
#define TICKORA_PLAIN_SYMBOL_IMAGES(X)                                    \
    X(playlistImage, "list.number")                                       \
    X(fileSystemImage, "folder")                                          \
    X(videoLibraryImage, "film")                                          \
    X(diskImage, "plus.circle")                                           \
    X(closeImage, "xmark")                                                \
    X(helpImage, "questionmark.circle")                                   \
    X(sortImage, "arrow.up.arrow.down")                                   \
    X(alertExclamationImage, "exclamationmark.circle")                    \
    X(infoImage, "info.circle")                                           \
    X(mailImage, "envelope")                                              \
    X(downloadImage, "square.and.arrow.down")                             \
    X(uploadImage, "square.and.arrow.up")                                 \
    X(linkImage, "link")                                                  \
    X(safariImage, "safari")                                              \
    X(plusSquareImage, "plus.square")                                     \
    X(eyeImage, "eye")                                                    \
    X(hideImage, "eye.slash")                                             \
    X(filterImage, "line.3.horizontal.decrease.circle")                   \
    X(labelImage, "tag.fill")                                             \
    X(songLookupImage, "music.note")                                      \
    X(practiceLogImage, "chart.bar.xaxis")                                \
    X(goalsImage, "target")                                               \
    X(pauseImage, "pause.fill")                                           \
    X(speakerImage, "speaker")                                            \
    X(speaker2LinesImage, "speaker.wave.2")                               \
    X(speakerMuteImage, "speaker.slash")                                  \
    X(pasteImage, "doc.on.clipboard")                                     \
    X(mixerImage, "slider.vertical.3")                                    \
    X(arrowUpDownImage, "arrow.up.arrow.down")                            \
    X(chevronDownImage, "chevron.down")                                   \
    X(dragHandleImage, "line.3.horizontal")                               \
    X(arrowLeftRightImage, "arrow.left.arrow.right")                      \
    X(powerImage, "power")                                                \
    X(duplicateDownImage, "square.and.arrow.down.on.square")              \
    X(duplicateUpImage, "square.and.arrow.up.on.square")                  \
    X(musicNoteSingleImage, "music.note")                                 \
    X(musicNoteListImage, "music.note.list")                              \
    X(transcribeImage, "doc.text.below.ecg")                              \
    X(appleImage, "apple.logo")                                           \
    X(pianoImage, "pianokeys")                                            \
    X(diceImage, "die.face.5")                                            \
    X(count123Image, "textformat.123")                                    \
    X(questionMarkDashedSquareImage, "questionmark.square.dashed")        \
    X(trashImage, "trash")                                                \
    X(saveImage, "square.and.arrow.down")                                 \
    X(renameImage, "character.cursor.ibeam")                              \
    X(revealImage, "doc.text.magnifyingglass")                            \
    X(copyImage, "doc.on.doc")                                            \
    X(swapVerticalImage, "arrow.up.arrow.down.square")                    \
    X(handImage, "hand.raised")                                           \
    X(waveformImage, "waveform.circle.fill")                              \
    X(presetRhythmImage, "music.quarternote.3")                           \
    X(presetImage, "doc.fill")                                            \
    X(metronomeImage, "metronome")                                        \
    X(newPresetImage, "doc.fill.badge.plus")                              \
    X(duplicateImage, "plus.square.on.square")                            \
    X(addLinkToPlaylistImage, "link.badge.plus")                          \
    X(plusInCircleImage, "plus.circle")                                   \
    X(templateImage, "list.bullet.circle")                                \
    X(ellipsisImage, "ellipsis")                                          \
    X(backChevronImage, "chevron.left")                                   \
    X(forwardChevronImage, "chevron.right")                               \
    X(insertExistingPlaylistImage, "text.badge.plus")                     \
    X(repeatSectionImage, "repeat")                                       \
    X(rampImage, "arrow.up.and.down.righttriangle.up.righttriangle.down") \
    X(randomImage, "questionmark")                                        \
    X(playImage, "play.fill")                                             \
    X(skipImage, "arrow.down")                                            \
    X(stopImage, "stop.fill")                                             \
    X(settingsImage, "gearshape.fill")                                    \
    X(timerImage, "timer.circle.fill")                                    \
    X(emptyTextNoteImage, "note")                                         \
    X(textNoteImage, "note.text")                                         \
    X(insertCopiedItemsImage, "doc.on.clipboard")                         \
    X(videoCameraInCircleImage, "video.circle.fill")                      \
    X(playInCircleImage, "play.circle")                                   \
    X(previousChevronImage, "chevron.backward")                           \
    X(playlistManagerImage, "books.vertical.fill")                        \
    X(shuffleImage, "shuffle")                                            \
    X(emailImage, "envelope")                                             \
    X(printerImage, "printer")                                            \
    X(fontSizeImage, "textformat.size")                                   \
    X(shareImage, "square.and.arrow.up")                                  \
    X(quickAccessImage, "bolt.fill")                                      \
    X(expandQuickAccessImage, "rectangle.expand.vertical")                \
    X(closeQuickAccessImage, "xmark")                                     \
    X(barImage, "music.note")                                             \
    X(sectionHeaderImage, "text.line.first.and.arrowtriangle.forward")    \
    X(repeatStartImage, "repeat")                                         \
    X(repeatEndImage, "repeat")                                           \
    X(altEndingImage, "2.square")                                         \
    X(nestedImage, "list.bullet.indent")                                  \
    X(paperClipImage, "paperclip")                                        \
    X(lengthImage, "sum")                                                 \
    X(multiSelectFillImage, "checkmark.circle.fill")                      \
    X(checkImage, "checkmark")                                            \
    X(pencilImage, "pencil")                                              \
    X(findReplaceImage, "doc.text.magnifyingglass")                       \
    X(airPlayImage, "airplayaudio")

namespace tickora {

// Every member is static. The only state is the fallback image that errorImage caches on first
// use.
class TKIconFactory {
  public:
    // The filled warning triangle, drawn wherever a requested name has no symbol. errorImage draws
    // it plain; the colour-only systemImageNamed draws it in the caller's colour.
    static constexpr const char* kFallbackSymbol = "exclamationmark.triangle.fill";
    // The point size of every toolbar image built in the .cpp file and of toolbarConfig.
    static constexpr double kToolbarPointSize = 23.0;

    // General builders. A name without a symbol gives the fallback: the shared one
    // where no colour is asked for, else the fallback drawn in that colour; the
    // sized forms never resize or recolour it.
    static SymbolImagePtr systemImageNamed(const std::string& name);
    // Never returns errorImage: an unknown name becomes a new image of the fallback symbol, drawn
    // in color.
    static SymbolImagePtr systemImageNamed(const std::string& name, const QColor& color);
    // The size applies only when the name exists; otherwise this returns the shared, unsized
    // fallback.
    static SymbolImagePtr systemImageNamed(const std::string& name, double pointSize);
    // Used by chevronDisclosureIcon, practiceLogImageWithSize and playlistImageWithSize. A missing
    // name gives the shared fallback without the colour or size.
    static SymbolImagePtr systemImageNamed(const std::string& name, const QColor& color, double pointSize);
    // Returns the same pointer on every call, created the first time it is asked for.
    static SymbolImagePtr errorImage();
    // 23 points, light.
    static SymbolImage toolbarConfig();
    // Returns 18 points, the same value as accessoryIconSize.
    static double sclAlertSize() { return 18.0; }
    // Sizes chevronDisclosureIcon.
    static double accessoryIconSize() { return 18.0; }

    // Images with a configuration of their own.
    static SymbolImagePtr polyrhythmMenuImage();
    // The toolbar builders share 23 points, light weight and no colour. A missing symbol yields
    // errorImage.
    static SymbolImagePtr searchImage();
    static SymbolImagePtr plusImage();
    // basicEllipsesCircleImage and ellipsisCircleImage build the same symbol with the same
    // settings.
    static SymbolImagePtr basicEllipsesCircleImage();
    static SymbolImagePtr ellipsisCircleImage();
    // Builds the outline checkmark circle in toolbar style. The plain multiSelectFillImage entry
    // is the filled form, built with no size, weight or colour.
    static SymbolImagePtr multiSelectImage();
    // The transport buttons use the default size, ultra-light weight and the main colour. Next and
    // previous use the forward-end and backward-end symbols.
    static SymbolImagePtr playButtonImage();
    static SymbolImagePtr stopButtonImage();
    static SymbolImagePtr nextButtonImage();
    static SymbolImagePtr previousButtonImage();
    // Chooses between pause and play at 50 points. The plain pauseImage and playImage entries use
    // the same symbols but carry no size, weight or colour.
    static SymbolImagePtr playPauseButtonWithIsPlaying(bool isPlaying);
    // Chooses between the keyboard chevron and the pencil symbol at 40 points, light, in the main
    // colour.
    static SymbolImagePtr journalEntryButtonWithIsEditing(bool isEditing);
    // Drawn at 20 points, black weight, white. The plain dragHandleImage uses the same symbol name
    // without that configuration.
    static SymbolImagePtr hamburgerMenuImage();
    // Builds the circled right chevron at accessoryIconSize points in the main colour.
    static SymbolImagePtr chevronDisclosureIcon();
    // The colour is not applied: the image takes the tint of the view showing it.
    static SymbolImagePtr backChevronImageWithMainColor(const QColor& color, double pointSize);
    // navBarColor only feeds the accent colour. chevronColor defaults to white, and the image is
    // fixed at 20 points, regular weight.
    static SymbolImagePtr downIconForPresetNameWithNavBarColor(const QColor& navBarColor,
                                                               const QColor& chevronColor = Qt::white);
    // These are thin wrappers over systemImageNamed using practiceLogImageName or
    // playlistImageName. The builder and callers that draw their own image then use the same name.
    static SymbolImagePtr practiceLogImageWithColor(const QColor& color);
    static SymbolImagePtr practiceLogImageWithSize(double pointSize, const QColor& color);
    static SymbolImagePtr playlistImageWithSize(double pointSize, const QColor& color);

    // Names for callers that build the image themselves.
    static std::string practiceLogImageName() { return "chart.bar.xaxis"; }
    // Same string as the plain playlistImage entry, just as practiceLogImageName matches
    // practiceLogImage. If one is changed without the other, the named image and the built image
    // no longer agree.
    static std::string playlistImageName() { return "list.number"; }
    // inboxImageName, backupImageName and preferencesImageName have no builder here.
    // preferencesImageName gives the symbol that the settingsImage entry uses.
    static std::string inboxImageName() { return "envelope.fill"; }
    static std::string backupImageName() { return "archivebox.fill"; }
    static std::string preferencesImageName() { return "gearshape.fill"; }

#define TICKORA_DECLARE_PLAIN_IMAGE(operation, symbol) static SymbolImagePtr operation();
    // Expands to one declaration per entry. Entries that share a symbol, such as sortImage and
    // arrowUpDownImage, still get separate methods.
    TICKORA_PLAIN_SYMBOL_IMAGES(TICKORA_DECLARE_PLAIN_IMAGE)
#undef TICKORA_DECLARE_PLAIN_IMAGE
};

}  // namespace tickora
