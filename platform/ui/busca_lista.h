#pragma once

#include <QString>

class QComboBox;

namespace talvex::ui {

// Typing on a closed list (or in its open popup) looks for the first item whose whole text starts with what
// was typed, spaces included, without regard to case or accents: "SÃO PAULO" and "sao paulo - sp" both land
// on "São Paulo - SP". A pause of a second starts a new search; Backspace takes the last letter back. When
// nothing starts with the typed text the choice stays where it was. Typed into the open list, the list
// closes on the item found, which is the choice.
void InstalarBuscaPorPrefixo(QComboBox* lista);

// The text as the search compares it: case folded, accents taken away.
QString TextoDeBusca(const QString& texto);

} // namespace talvex::ui
