/*
 * Shared building blocks for the pages of stand-alone entries: a grid that lays out data-bound
 * fields, the command buttons with their enabled state, and helpers to run a step and refresh a
 * list. The grid keeps a running row and cell position, so fields appear in the order they are
 * added.
 */
#include "finance/grade_avulso.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace talvex::finance {

GradeAvulso::GradeAvulso(QWidget* grupo, TDataSource* registro)
    : m_grupo(grupo), m_registro(registro), m_form(new QGridLayout(grupo)) {}

// Each cell is two grid columns, label then control. In an empty row a field of width 2 puts its
// label in column 0 and its control over columns 1 to 3; the next field starts at column 4. A
// width of 2 with two cells taken makes 4, over 3, and wraps first.
void GradeAvulso::Colocar(const QString& rotulo, QWidget* w, int largura) {
    if (m_coluna + largura > 3)
        Quebra();
    m_form->addWidget(new QLabel(rotulo, m_grupo), m_linha, m_coluna * 2);
    m_form->addWidget(w, m_linha, m_coluna * 2 + 1, 1, largura * 2 - 1);
    m_coluna += largura;
}

void GradeAvulso::Quebra() {
    ++m_linha;
    m_coluna = 0;
}

TDBEdit* GradeAvulso::Editor(const QString& nome, const QString& campo, const QString& rotulo, int largura) {
    auto* e = new TDBEdit(m_grupo);
    e->setObjectName(nome);
    e->SetDataSource(m_registro);
    e->SetDataField(campo);
    Colocar(rotulo, e, largura);
    return e;
}

TDBLookupComboBox* GradeAvulso::Lista(TDataSource* lista, const QString& chave, const QString& mostra,
                                      const QString& rotulo, int largura) {
    auto* c = new TDBLookupComboBox(m_grupo);
    c->SetListSource(lista);
    c->SetKeyField(chave);
    c->SetListField(mostra);
    c->SetDataSource(m_registro);
    c->SetDataField(chave);
    Colocar(rotulo, c, largura);
    return c;
}

TDBComboBox* GradeAvulso::TipoPagamento(const QStringList& itens) {
    auto* c = new TDBComboBox(m_grupo);
    c->setEditable(true);
    c->addItems(itens);
    c->SetDataSource(m_registro);
    c->SetDataField(QStringLiteral("TIPOPAGTO"));
    Colocar(QStringLiteral("Tipo Pagamento:"), c);
    return c;
}

void GradeAvulso::Terminar(TDBEdit* emissao, TDBEdit* vencimento) {
    // These are the control columns of the three cells; the label columns keep their natural
    // width.
    for (int c : {1, 3, 5})
        m_form->setColumnStretch(c, 1);
    for (TDBEdit* e : {emissao, vencimento})
        e->SetEditMask(QStringLiteral("99/99/9999;_"));
}

void CriarBotoesAvulso(QWidget* pagina, QHBoxLayout* linha, const BotoesAvulso& b) {
    const struct {
        // Points at the screen's own button pointer, through the references in BotoesAvulso, so
        // the loop fills the screen's members directly.
        QPushButton** Botao;
        const char *Texto, *Dica;
    } comandos[] = {
        {&b.Incluir, "&Incluir", "Incluir cadastro"}, {&b.Salvar, "&Salvar", "Salvar cadastro"},
        {&b.Alterar, "&Alterar", "Alterar cadastro"}, {&b.Excluir, "&Excluir", "Excluir cadastro"},
        {&b.CalcParc, "Calcular Parcelas", nullptr},  {&b.Duplica, "Duplicar Parcela", nullptr}};
    for (const auto& c : comandos) {
        *c.Botao = new QPushButton(QString::fromUtf8(c.Texto), pagina);
        if (c.Dica)
            (*c.Botao)->setToolTip(QString::fromUtf8(c.Dica));
        linha->addWidget(*c.Botao);
    }
    linha->addStretch();
}

// Uses the button pointers unchecked, so CriarBotoesAvulso must have run first.
void EstadoAvulso(const BotoesAvulso& b, QWidget* navegador, bool editando) {
    b.Salvar->setEnabled(editando);
    b.CalcParc->setEnabled(editando);
    for (QWidget* w : {static_cast<QWidget*>(b.Alterar), static_cast<QWidget*>(b.Incluir),
                       static_cast<QWidget*>(b.Excluir), navegador})
        w->setEnabled(!editando);
}

bool PassoAvulso(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        return false;
    }
    return true;
}

void MostrarNaLista(TDataSet& tabela, const QString& chave, const QVariant& codigo, TDBConnection& con) {
    // Locate also moves the list to the row when it finds it, so a row already loaded needs no new
    // read.
    if (codigo.isNull() || tabela.Locate(chave, codigo))
        return;
    tabela.Close();
    tabela.Open();
    con.Rollback();
    // The result is ignored: a code still absent after the new read is not reported.
    tabela.Locate(chave, codigo);
}

} // namespace talvex::finance
