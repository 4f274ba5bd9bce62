#pragma once

class QWidget;

namespace talvex::ui {

// The pages of a screen's page controls scroll inside them when their content is larger than the room the
// window leaves, so the screen asks no more of the display than its command rows and a small page; the
// command rows outside the page controls stay in view, and so do a page's own last rows of commands (buttons
// only), which stay below its scrolled part. Each page keeps its identity (tab index, current
// widget): its content moves into a scrolled holder inside it. Only the outermost page controls of the
// screen are touched; a page already made of one scroll area, or without a layout, is left as it is.
void RolarPaginas(QWidget* tela);

} // namespace talvex::ui
