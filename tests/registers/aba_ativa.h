#pragma once

#include "registers/escolha_destino.h"

#include <QString>
#include <QWidget>

namespace talvex::test {

// The screen of the active tab as the tab host answers the pickers: only the active caption answers.
class AbaAtiva {
public:
    void ativar(const QString& caption, QWidget* tela) {
        m_caption = caption;
        m_tela = tela;
        talvex::registers::FormularioAtivo = [this](const QString& c) -> QWidget* {
            return c == m_caption ? m_tela : nullptr;
        };
    }
    ~AbaAtiva() { talvex::registers::FormularioAtivo = nullptr; }

private:
    QString m_caption;
    QWidget* m_tela = nullptr;
};

} // namespace talvex::test
