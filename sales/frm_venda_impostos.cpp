/*
 * Shows the tax values of the current sale item and lets the operator pick its tax situation and
 * classification. ItensLink turns data set events into calls to Recarregar, which queries the
 * whole sale into a cache keyed by item, or to Atualizar, which fills the boxes from that cache or
 * from a calculation over the edit buffer. The pendente flag puts off the reading until the page
 * is visible, and carregandoListas keeps the list handlers out while code fills the lists or
 * writes to the item. SetItens has to supply the connection first, because the lists and the saved
 * values are read through it.
 */
#include "sales/frm_venda_impostos.h"

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "sales/dao_item_saidas.h"
#include "sales/saidas_sql.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>

using namespace talvex::sales;

namespace {

// 1234.5 as "1.234,50".
QString emReais(Currency valor) {
    // Rounds first and then works on the text, with the sign taken off so that the grouping counts
    // digits only. For -1234567.5 inteiro is "1234567", the points go in at 4 and then at 1, and
    // the result is "-1.234.567,50".
    const QString t = Decimal(valor).arredondado(2).toString();
    const bool negativo = t.startsWith(u'-');
    QString inteiro = t.mid(negativo ? 1 : 0).section(u'.', 0, 0);
    QString casas = t.section(u'.', 1, 1);
    // A whole number has no part after the point, so casas may be empty here; the padding makes it
    // "00".
    casas = casas.leftJustified(2, u'0');
    // Runs from right to left so that a point already inserted does not shift the positions still
    // to come; i > 0 keeps "123" from becoming ".123".
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + u',' + casas;
}

// The boxes of the page: value name and label; in pairs, base and value side by side.
struct CampoPagina {
    const char* nome;
    const char* rotulo;
    Currency ValoresItem::*valor;
};
// The order of the rows decides the place on the grid, so a single entry added in the middle would
// part the base and value boxes after it. The name is also the key in Estado::campos, which
// Atualizar looks up without a null test; the boxes must therefore be created from this same
// table.
const CampoPagina kCampos[] = {
    {"somatotal", "Total do Item:", &ValoresItem::somatotal},
    {"soma_cm", "Custo Total:", &ValoresItem::soma_cm},
    {"ValorBaseICMS", "Base ICMS:", &ValoresItem::ValorBaseICMS},
    {"ValorICMS", "Valor ICMS:", &ValoresItem::ValorICMS},
    {"ValorBaseICMSSubst", "Base ICMS ST:", &ValoresItem::ValorBaseICMSSubst},
    {"ValorICMS_SUBST", "Valor ICMS ST:", &ValoresItem::ValorICMS_SUBST},
    {"ValorBaseIPI", "Base IPI:", &ValoresItem::ValorBaseIPI},
    {"ValorIPI", "Valor IPI:", &ValoresItem::ValorIPI},
    {"ValorCustoIPI", "Custo c/ IPI:", &ValoresItem::ValorCustoIPI},
    {"ValorDespesasAcessorias", "Desp. Aces.:", &ValoresItem::ValorDespesasAcessorias},
    {"ValorBasePIS", "Base PIS:", &ValoresItem::ValorBasePIS},
    {"ValorPIS", "Valor PIS:", &ValoresItem::ValorPIS},
    {"ValorBaseCOFINS", "Base COFINS:", &ValoresItem::ValorBaseCOFINS},
    {"ValorCOFINS", "Valor COFINS:", &ValoresItem::ValorCOFINS},
    {"ValorBaseISS", "Base ISS:", &ValoresItem::ValorBaseISS},
    {"ValorISS", "Valor ISS:", &ValoresItem::ValorISS},
    {"VBC_IBS", "Base IBS:", &ValoresItem::VBC_IBS},
    {"V_IBS", "Valor IBS:", &ValoresItem::V_IBS},
    {"VBC_CBS", "Base CBS:", &ValoresItem::VBC_CBS},
    {"V_CBS", "Valor CBS:", &ValoresItem::V_CBS},
    {"V_IBS_DESON", "IBS Desonerado:", &ValoresItem::V_IBS_DESON},
    {"V_CBS_DESON", "CBS Desonerado:", &ValoresItem::V_CBS_DESON},
};

// Takes null as "not editing", so callers can pass the link's data set before a source is set.
bool editando(const TDataSet* ds) {
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

} // namespace

// Follows the item data set: a new record, a state change or a changed field shows the item again; a post or
// delete (rows came or went) re-reads the saved values.
class ItensLink : public TDataLink {
public:
    explicit ItensLink(TfrmVendaImpostos& pagina) : m_pagina(pagina) {}

protected:
    void ActiveChanged() override { m_pagina.Recarregar(); }
    void DataSetChanged() override { m_pagina.Recarregar(); }
    // The cache covers every item of the sale, so moving to another item needs no new totals
    // query, only a redraw.
    void DataSetScrolled() override {
        m_pagina.Atualizar();
        // Another item: its own situation and classification.
        if (m_pagina.isVisible())
            m_pagina.CarregarSituacoes();
    }
    void RecordChanged(TField*) override { m_pagina.Atualizar(); }
    // Entering an edit only switches the boxes to the calculated values; leaving it, by post or by
    // cancel, reads the saved values again.
    void EditingChanged() override {
        if (editando(DataSet()))
            m_pagina.Atualizar();
        else
            m_pagina.Recarregar();
    }

private:
    TfrmVendaImpostos& m_pagina;
};

struct TfrmVendaImpostos::Estado {
    explicit Estado(TfrmVendaImpostos& p) : link(p) {}
    ItensLink link;
    TDBConnection* conexao = nullptr;
    QHash<QString, QLineEdit*> campos;
    // The saved items' values from the totals query, by item key.
    struct Salvo {
        ValoresItem valores;
        // This item's weight when the accessory expenses are shared out; it is used only if conta
        // is true.
        Currency vProd;
        bool conta = false;
    };
    QHash<int, Salvo> salvos;
    // Code of the sale the cache belongs to; 0 means that no row has given one and nothing was
    // queried.
    int venda = 0;
    // While this is set, CarregarSituacoes and the two list handlers return at once.
    bool carregandoListas = false;
    // The page reads only while it is shown: a hidden page costs the sale screen no query per item post.
    bool pendente = true;
};

TfrmVendaImpostos::TfrmVendaImpostos(QWidget* parent) : QWidget(parent), m(std::make_unique<Estado>(*this)) {
    setObjectName(QStringLiteral("tsImpostos"));
    auto* grade = new QGridLayout(this);
    int linha = 0;
    auto* rotuloCst = new QLabel(QStringLiteral("CST:"), this);
    cbxCST = new QComboBox(this);
    cbxCST->setObjectName(QStringLiteral("cbxCST"));
    grade->addWidget(rotuloCst, linha, 0);
    grade->addWidget(cbxCST, linha++, 1, 1, 7);
    auto* rotuloClasse = new QLabel(QStringLiteral("Classificação:"), this);
    cbxClassificacao = new QComboBox(this);
    cbxClassificacao->setObjectName(QStringLiteral("cbxClassificacao"));
    // Stays disabled until SituacaoEscolhida finds classifications for the chosen situation.
    cbxClassificacao->setEnabled(false);
    grade->addWidget(rotuloClasse, linha, 0);
    grade->addWidget(cbxClassificacao, linha++, 1, 1, 7);
    int i = 0;
    for (const CampoPagina& c : kCampos) {
        auto* rotulo = new QLabel(QString::fromUtf8(c.rotulo), this);
        auto* caixa = new QLineEdit(this);
        caixa->setObjectName(QLatin1String(c.nome));
        caixa->setReadOnly(true);
        caixa->setAlignment(Qt::AlignRight);
        caixa->setText(emReais({}));
        m->campos.insert(QLatin1String(c.nome), caixa);
        // Two base-and-value pairs to a row, so that the page stays short.
        const int coluna = (i % 4) * 2;
        // With linha at 2, the sixth box (i = 5) goes to row 3, with its label in column 2 and its
        // box in column 3.
        grade->addWidget(rotulo, linha + i / 4, coluna);
        grade->addWidget(caixa, linha + i / 4, coluna + 1);
        ++i;
    }
    // Gives the spare height to the first row below the boxes: 22 boxes fill rows 2 to 7, and (22
    // + 3) / 4 = 6 puts the stretch on row 8.
    grade->setRowStretch(linha + (i + 3) / 4, 1);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so code
    // that fills a list has to call the next step itself.
    connect(cbxCST, qOverload<int>(&QComboBox::activated), this, &TfrmVendaImpostos::SituacaoEscolhida);
    connect(cbxClassificacao, qOverload<int>(&QComboBox::activated), this,
            &TfrmVendaImpostos::ClassificacaoEscolhida);
}

// Defined here because unique_ptr needs the complete Estado to delete it, and the header only
// declares that type.
TfrmVendaImpostos::~TfrmVendaImpostos() = default;

// Gives null for a name that is not in kCampos; the names are case-sensitive.
QLineEdit* TfrmVendaImpostos::Campo(const QString& nome) const {
    return m->campos.value(nome);
}

void TfrmVendaImpostos::SetItens(TDataSource* itens, TDBConnection* conexao) {
    // Stored before the link gets its source, so that a notification raised by attaching already
    // finds the connection.
    m->conexao = conexao;
    m->link.SetDataSource(itens);
    Recarregar();
}

void TfrmVendaImpostos::Recarregar() {
    // Set before the visibility test: a hidden page leaves with the flag up, and showEvent does
    // the reading later.
    m->pendente = true;
    if (!isVisible())
        return;
    // Must be lowered before Atualizar is called below, which would otherwise call Recarregar
    // again without end.
    m->pendente = false;
    m->salvos.clear();
    m->venda = 0;
    TDataSet* ds = m->link.DataSet();
    if (m->conexao && ds && ds->Active() && !ds->IsEmpty()) {
        // Reads by row number and stops at the first row with a sale code other than zero, so rows
        // without a code are passed over.
        for (int row = 0; row < ds->RecordCount() && m->venda == 0; ++row)
            m->venda = ds->ValueAt(row, QStringLiteral("CODVENDA")).toInt();
        if (m->venda > 0) {
            TModeloDAOItemSaidas dao;
            // The expenses on screen are handed to the query only while the sale itself is being
            // inserted; otherwise the DAO keeps its own value.
            const bool inserindo = VendaEmInclusao && VendaEmInclusao();
            if (inserindo && DespesasAcessorias)
                dao.DespesasAcessoriasSaida = Decimal(DespesasAcessorias()).toString();
            const QString aliquota = (AliquotaInterEstadual ? AliquotaInterEstadual() : Decimal()).toString();
            const QString id = QString::number(m->venda);
            // Every item of the sale, counted or not, with the values the header sums.
            TDBQuery q(m->conexao);
            // The text and the parameters are built from the same id, rate and inserindo; change
            // the two calls together.
            abrirConsulta(q, dao.GetCalculatedSQL(id, {}, aliquota, 3, true, inserindo),
                          dao.CalculatedParams(id, {}, aliquota, inserindo));
            for (q.First(); !q.Eof(); q.Next()) {
                Estado::Salvo s;
                s.valores = ValoresItem::DaConsulta(q);
                s.vProd = Decimal::fromVariant(q.FieldByName(QStringLiteral("V_PROD")).Value()).toCurrency();
                const TField& conta = q.FieldByName(QStringLiteral("SOMA_VALOR_ITEM"));
                // A null flag leaves the item out of the expense share.
                s.conta = !conta.IsNull() && conta.AsBoolean();
                m->salvos.insert(q.FieldByName(QStringLiteral("ID_ITEMVENDA")).AsInteger(), s);
            }
        }
    }
    Atualizar();
}

void TfrmVendaImpostos::Atualizar() {
    if (m->pendente) {
        // Reading the saved values shows the item as well.
        if (isVisible())
            Recarregar();
        // A hidden page leaves before m_valores is touched, so Valores() keeps the earlier values
        // until the page is shown.
        return;
    }
    TDataSet* ds = m->link.DataSet();
    // Cleared first, so with no current item the boxes show zeros and not the last item's values.
    m_valores = {};
    if (ds && ds->Active() && (editando(ds) || !ds->IsEmpty())) {
        const TField* chave = ds->FindField(QStringLiteral("ID_ITEMVENDA"));
        const int id = chave && !chave->IsNull() ? chave->AsInteger() : 0;
        // An item that is merely browsed is calculated too when the cache does not hold its key.
        if (editando(ds) || !m->salvos.contains(id)) {
            const ItemTributavel item = ItemTributavel::Ler(*ds);
            // The item's share of the expenses, among the other counted items and itself.
            RateioDespesas rateio;
            if (DespesasAcessorias)
                rateio.despesas = DespesasAcessorias();
            // The current item's saved weight is skipped and its buffer value added below, so it
            // is not counted twice. With saved items of 100 and 50, editing the second to 3 units
            // at 20 gives 100 + 60 = 160, not 210.
            for (auto it = m->salvos.cbegin(); it != m->salvos.cend(); ++it)
                if (it.key() != id && it->conta)
                    rateio.somaItens += it->vProd;
            if (item.SOMA_VALOR_ITEM)
                rateio.somaItens += (item.ITEMVEN_QTDE * item.ITEMVEN_PRECO + item.V_ACRESCIMO).arredondado();
            m_valores =
                CalcularItem(item, AliquotaInterEstadual ? AliquotaInterEstadual() : Decimal(), rateio);
        } else {
            m_valores = m->salvos.value(id).valores;
            // The query has no cost price of the sale's item; the product's average cost is on the row.
        }
    }
    for (const CampoPagina& c : kCampos)
        m->campos.value(QLatin1String(c.nome))->setText(emReais(m_valores.*(c.valor)));
}

void TfrmVendaImpostos::CarregarSituacoes() {
    if (!m->conexao || m->carregandoListas)
        return;
    m->carregandoListas = true;
    TDataSet* ds = m->link.DataSet();
    const QString cstItem = ds && ds->Active() && ds->FindField(QStringLiteral("CST_IBS_CBS"))
                                ? ds->FieldByName(QStringLiteral("CST_IBS_CBS")).AsString().trimmed()
                                : QString();
    cbxCST->clear();
    TDBQuery q(m->conexao);
    q.SQL.SetText(
        QStringLiteral(R"(select "ID", "CODIGO", "DESCRICAO" from "TAX_CST_IBS_CBS" order by "CODIGO")"));
    q.Open();
    // Stays 0 when the item has no code or one that is not in the list, so the first situation is
    // then selected.
    int escolhido = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed();
        if (codigo == cstItem)
            escolhido = cbxCST->count();
        cbxCST->addItem(codigo + QStringLiteral(" - ") +
                            q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                        q.FieldByName(QStringLiteral("ID")).AsInteger());
    }
    if (cbxCST->count() > 0)
        cbxCST->setCurrentIndex(escolhido);
    // Lowered before the call below, since SituacaoEscolhida does nothing while the flag is set.
    m->carregandoListas = false;
    SituacaoEscolhida(cbxCST->currentIndex());
}

void TfrmVendaImpostos::SituacaoEscolhida(int indice) {
    if (!m->conexao || m->carregandoListas)
        return;
    m->carregandoListas = true;
    cbxClassificacao->clear();
    TDataSet* ds = m->link.DataSet();
    const TField* campoClasse = ds && ds->Active() ? ds->FindField(QStringLiteral("ID_CLASSTRIB")) : nullptr;
    // 0 stands for an item without a classification.
    const int classeItem = campoClasse && !campoClasse->IsNull() ? campoClasse->AsInteger() : 0;
    // An empty situation list passes -1; the classification list then stays empty and is disabled
    // below.
    if (indice >= 0 && indice < cbxCST->count()) {
        TDBQuery q(m->conexao);
        q.SQL.SetText(QStringLiteral(R"(select "ID", "CODIGO_CLASSTRIB", "DESCRICAO" from )"
                                     R"("TAX_CLASSIFICACAO_TRIBUTARIA" where "ID_CST_PADRAO" = :cst )"
                                     R"(order by "CODIGO_CLASSTRIB")"));
        q.ParamByName(QStringLiteral("cst")).SetAsInteger(cbxCST->itemData(indice).toInt());
        q.Open();
        int escolhido = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
            if (id == classeItem)
                escolhido = cbxClassificacao->count();
            cbxClassificacao->addItem(q.FieldByName(QStringLiteral("CODIGO_CLASSTRIB")).AsString() +
                                          QStringLiteral(" - ") +
                                          q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                      id);
        }
        if (cbxClassificacao->count() > 0)
            cbxClassificacao->setCurrentIndex(escolhido);
    }
    cbxClassificacao->setEnabled(cbxClassificacao->count() > 0);
    m->carregandoListas = false;
    // A situation whose classifications do not hold the item's gives the item the first of them.
    if (cbxClassificacao->count() > 0 && cbxClassificacao->currentData().toInt() != classeItem)
        InserirIbsCbs(cbxClassificacao->currentData().toInt());
}

void TfrmVendaImpostos::ClassificacaoEscolhida(int indice) {
    if (m->carregandoListas || indice < 0 || indice >= cbxClassificacao->count())
        return;
    InserirIbsCbs(cbxClassificacao->itemData(indice).toInt());
}

void TfrmVendaImpostos::InserirIbsCbs(int AIdClassTrib) {
    TDataSet* ds = m->link.DataSet();
    // editando also rejects a null data set, which is what allows *ds further down. While
    // browsing, a choice in the lists leaves the item unchanged.
    if (!m->conexao || !editando(ds) || AIdClassTrib <= 0)
        return;
    const auto classe = ClassificacaoTributaria::Ler(*m->conexao, AIdClassTrib);
    if (!classe)
        return;
    // Keeps notifications raised by the field writes from reloading the lists halfway through.
    m->carregandoListas = true;
    AplicarClassificacao(*ds, classe);
    m->carregandoListas = false;
    Atualizar();
}

void TfrmVendaImpostos::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The dropped list of "CST:" spans the page from the box's left edge, less a margin.
    cbxCST->view()->setMinimumWidth(std::max(0, width() - cbxCST->x() - 10));
}

void TfrmVendaImpostos::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt marks the widget visible before it sends this event, so the isVisible test in Recarregar
    // passes here.
    if (m->pendente)
        Recarregar();
    // Runs at every showing, because moving between items while hidden does not refresh the lists.
    CarregarSituacoes();
}
