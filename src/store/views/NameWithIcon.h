// How presets and playlists show their names beside a symbol: the symbol and the
// name in the theme's primary button colour and the system font of 16 points.
// The store asks for these texts through its services; the application installs
// this view for them at launch.
#pragma once

#include <QColor>
#include <QFont>

#include <string>

#include "store/PlaylistServices.h"
#include "store/StoreServices.h"
#include "ui/helpers/views/AttributedString.h"

namespace tickora::storeviews {

// The name after the symbol.
AttributedString nameWithIcon(const std::string& name, const std::string& symbolName);
// A preset's name after the document symbol, a playlist's after the folder symbol.
AttributedString presetNameWithIcon(const std::string& name);
AttributedString setlistNameWithIcon(const std::string& name);

// The theme's primary button colour; the system tint until the theme registers it.
QColor buttonPrimaryColor();
QFont nameFont();

// Fills the store's services for these texts.
void addNameViews(StoreServices& services);
void addNameViews(PlaylistServices& services);

}  // namespace tickora::storeviews
