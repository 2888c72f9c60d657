// The settings publish their alerts as the shared one-button alert item of the
// declarative screens; the preferences screen presents it when it is set.
#pragma once

#include "ui/helpers/AlertItem.h"
