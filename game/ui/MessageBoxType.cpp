/*
 * Turns a message box kind into its fixed name.
 */
#include "game/ui/MessageBoxType.h"

namespace Brisvan {

std::string_view MessageBoxTypeName(MessageBoxType type) {
    switch (type) {
    case MessageBoxType::Single:
        return "Single";
    case MessageBoxType::Double:
        return "Double";
    case MessageBoxType::Spinner:
        return "Spinner";
    }
    // Reached only by a value cast from outside the three kinds.
    return "Unknown";
}

} // namespace Brisvan
