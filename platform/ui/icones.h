#pragma once

class QAbstractButton;
class QIcon;

namespace talvex::ui {

// Commands drawn as pictures. They come from Qt's own standard icons, which every desktop has, not from
// symbol characters a plain font may lack.
enum class Icone { Menu, Primeiro, Anterior, Proximo, Ultimo, Excluir, Alterar, Gravar, Cancelar };

QIcon IconeDe(Icone icone);
// The button shows the picture instead of a text; its tooltip says what it does.
void PorIcone(QAbstractButton* botao, Icone icone);

} // namespace talvex::ui
