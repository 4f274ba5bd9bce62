#pragma once

// Small widget helpers the service-order screens share.

#include "platform/ui/busca_lista.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/cons_prestserv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace talvex::services::tela {

// A read-only grid over a data source, with its columns.
inline TDBGrid* grade(QWidget* pai, TDataSource* fonte, const char* nome,
                      const QList<TDBGridColumn>& colunas) {
    auto* g = new TDBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    g->Model()->SetColumns(colunas);
    return g;
}

// "Tipo Pagto" of an instalment grid: the payment types picked in the cell, and an empty one.
inline QStringList tiposPagtoGrade() {
    return {QStringLiteral("BOLETO"), QStringLiteral("CARNE"), QStringLiteral("CARTAO DEBITO"),
            QStringLiteral("CARTAO CREDITO"), QString()};
}

// The product rows of a rental grid: quantity, description (from `descricao`), price and total, then the
// rental figures.
inline QList<TDBGridColumn> colunasLocacao(const QString& descricao) {
    return {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 7},
            {descricao, QStringLiteral("Descrição do Produto"), 28},
            {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
            {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11},
            {QStringLiteral("QTDE_DIA"), QStringLiteral("Qtde Dias"), 10},
            {QStringLiteral("VLR_LOCACAO"), QStringLiteral("Valor Locação"), 13},
            {QStringLiteral("somaLocacao"), QStringLiteral("Vlr Total Loc."), 13},
            {QStringLiteral("QTDE_DEVOLVIDA"), QStringLiteral("Qtde Dev."), 10},
            {QStringLiteral("valorDevolvido"), QStringLiteral("Vlr Dev."), 11},
            {QStringLiteral("qtdeRestante"), QStringLiteral("Qtde Rest."), 10},
            {QStringLiteral("valorRestante"), QStringLiteral("Vlr Restante"), 12}};
}

// The columns every order list starts with; the second is the name column.
inline QList<TDBGridColumn> colunasOrdens() {
    return {{QStringLiteral("CODSERV"), QStringLiteral("Nº O.S."), 8},
            {QStringLiteral("RAZAOSOC"), QStringLiteral("Nome do Cliente"), 28},
            {QStringLiteral("DATAEMISSAO"), QStringLiteral("Data Emissão"), 16},
            {QStringLiteral("DATAPREVENTREGA"), QStringLiteral("Previsão Entrega"), 16},
            {QStringLiteral("DATAFECHA"), QStringLiteral("Data Fechamento"), 16},
            {QStringLiteral("TOTALSERV"), QStringLiteral("Total Serviços"), 11},
            {QStringLiteral("TOTALVENDA"), QStringLiteral("Total Produtos"), 11},
            {QStringLiteral("TotalGeral"), QStringLiteral("Total Geral"), 11},
            {QStringLiteral("STATUS"), QStringLiteral("Status O.S."), 11}};
}

// A choice list: an empty first item standing for "no choice" (key `semEscolha`), then the items.
inline QComboBox* escolhaServicos(QWidget* pai, const char* nome, const QList<QPair<int, QString>>& itens,
                                  int semEscolha, int largura) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(QString(), semEscolha);
    for (const auto& [chave, texto] : itens)
        c->addItem(texto, chave);
    c->setMinimumContentsLength(largura);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    talvex::ui::InstalarBuscaPorPrefixo(c);
    return c;
}

// A filter box: a date with its mask, or a text typed in upper case.
inline QLineEdit* caixaServicos(QWidget* pai, const char* nome, bool data) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (data) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    } else {
        talvex::ui::tela::emMaiusculas(e);
    }
    return e;
}

// A three-state filter box: ticked, unticked, or no condition while partly checked.
inline TriploConsServ triplo(const QCheckBox* c) {
    switch (c->checkState()) {
    case Qt::Checked:
        return TriploConsServ::Marcado;
    case Qt::Unchecked:
        return TriploConsServ::Desmarcado;
    case Qt::PartiallyChecked:
        break;
    }
    return TriploConsServ::Qualquer;
}

// Long queries show the wait cursor while they run.
struct Espera {
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
};

} // namespace talvex::services::tela
