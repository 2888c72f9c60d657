// What the attachments give the screens below them at launch: the main
// screen's attached-document preview (made inside its panel).
#pragma once

namespace tickora {

void installAttachmentServices();

}  // namespace tickora
