#pragma once

namespace zelvora {

/// Registers the help pages and the start window's pictures (":/pages/...") once. They are
/// compiled into the static help library, whose resources are not registered on their own.
void initHelpResources();

} // namespace zelvora
