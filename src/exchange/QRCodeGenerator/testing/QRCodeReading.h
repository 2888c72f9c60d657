// Reading a QR code back out of a picture, for tests: the generator's output
// must be a code a real reader (zbar) finds and decodes to the same text.
#pragma once

#include <QImage>

#include <optional>
#include <string>

namespace tickora::test {

// The text of the first QR code zbar finds in the picture; none when it finds none.
std::optional<std::string> readQRCode(const QImage& image);
// The same with the logo's square in the middle of the code (the top
// `codeSide` rows) painted over in white first: zbar takes the shapes of a
// detailed logo for modules, where a phone's scanner leans on the code's
// error correction as it should.
std::optional<std::string> readQRCodeBehindLogo(const QImage& image, int codeSide = 1000);

}  // namespace tickora::test
