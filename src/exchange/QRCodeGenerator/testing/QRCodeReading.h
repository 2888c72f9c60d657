// Reading a QR code back out of a picture, for tests: the generator's output
// must be a code a real reader (zbar) finds and decodes to the same text.
#pragma once

#include <QImage>

#include <optional>
#include <string>

namespace tickora::test {

// The text of the first QR code zbar finds in the picture; none when it finds none.
std::optional<std::string> readQRCode(const QImage& image);

}  // namespace tickora::test
