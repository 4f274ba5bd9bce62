/*
 * Builds the parts that register screens share and switches their buttons between browsing and
 * editing. BarraCadastro stores the widgets it makes through the references in BotoesCadastro, and
 * EstadoCadastro reaches them through the same references, so the bar must exist before the state
 * is set. Navigator moves run inside TentarMostrando, which turns a thrown error into a message.
 */
#include "registers/cadastro_pessoa_tela.h"

#include "platform/ui/db_controls.h"
#include "registers/frm_pessoa_campos.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvex::registers {

ColunasPessoa MontarColunasPessoa(QWidget* pagina, TDataSource* fonte, const QString& campoCodigo,
                                  TDBEdit*& codigo) {
    auto* v = new QVBoxLayout(pagina);
    auto* grade = new QGridLayout;
    v->addLayout(grade);
    auto* esq = new QFormLayout;
    auto* dir = new QFormLayout;
    grade->addLayout(esq, 0, 0);
    grade->addLayout(dir, 0, 1);
    // Added before the columns are returned, so it stays the first row of the left one when the
    // caller appends its own.
    codigo = CaixaPessoa(esq, QStringLiteral("Código:"), fonte, campoCodigo, false);
    codigo->Binding().SetReadOnly(true);
    return {v, esq, dir};
}

TDBLookupComboBox* ListaPessoa(QFormLayout* form, const QString& rotulo, TDataSource* fonte,
                               const QString& campo, TDataSource* lista, const QString& chave,
                               const QString& mostra, const QString& nome) {
    auto* c = new TDBLookupComboBox;
    c->setObjectName(nome);
    c->SetDataSource(fonte);
    c->SetDataField(campo);
    c->SetListSource(lista);
    c->SetKeyField(chave);
    c->SetListField(mostra);
    form->addRow(rotulo, c);
    return c;
}

void BarraCadastro(QBoxLayout* barra, QWidget* pagina, std::function<void(Navegacao)> navegar,
                   const QString& nomeNavegador, const BotoesCadastro& b) {
    // The outer lambda owns navegar because it is called after this function has returned; the
    // inner one may borrow it, as it runs at once.
    b.Navegador = NavegadorLista(
        pagina, [navegar = std::move(navegar)](Navegacao n) { TentarMostrando([&] { navegar(n); }); },
        nomeNavegador);
    barra->addWidget(b.Navegador);
    b.Incluir = BotaoAcao(barra, QStringLiteral("&Incluir"), QStringLiteral("btnIncluir"));
    b.Salvar = BotaoAcao(barra, QStringLiteral("&Salvar"), QStringLiteral("btnSalvar"));
    b.Excluir = BotaoAcao(barra, QStringLiteral("&Excluir"), QStringLiteral("btnExcluir"));
    b.Alterar = BotaoAcao(barra, QStringLiteral("&Alterar"), QStringLiteral("btnAlterar"));
}

void EstadoCadastro(const BotoesCadastro& b, bool editando, std::initializer_list<QWidget*> extras) {
    for (QWidget* w : {static_cast<QWidget*>(b.Incluir), static_cast<QWidget*>(b.Alterar),
                       static_cast<QWidget*>(b.Excluir), b.Navegador})
        w->setEnabled(!editando);
    for (QWidget* w : extras)
        w->setEnabled(!editando);
    b.Salvar->setEnabled(editando);
}

// Only exceptions derived from std::exception are caught; others pass to the caller. What acao did
// before throwing is not undone.
bool TentarMostrando(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        MostrarErro(e);
        return false;
    }
    return true;
}

} // namespace talvex::registers
