#pragma once

// Everything a form is made of, but for the grid. See docs/forms.md.

#include "platform/forms/buttons.h"
#include "platform/forms/choices.h"
#include "platform/forms/displays.h"
#include "platform/forms/fields.h"
#include "platform/forms/form.h"
#include "platform/forms/layout.h"
#include "platform/forms/messages.h"
#include "platform/forms/theme.h"
