/*
 * Builds the receipts and payments report for a period. Montar opens a FluxoCaixaPeriodo for the
 * two dates, prints its summary and balances once, and then calls secao for the numbered sections
 * in ascending order. A section takes its columns from a layout table and its rows from a stretch
 * of a listing shared with other sections, read either through a dataset or through plain columns
 * in memory. Both kinds of source answer the report engine by field name and remember each lookup.
 * The flow object must be opened before the sections are built, and it has to stay alive while the
 * report is prepared, because band handlers still read from it.
 */
#include "reports/finance/rel_mov_per.h"

#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/plain_columns.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace talvex::reports {

using namespace talvex::report;

namespace {

// One printed column: left edge and width, heading and listing field. A null campo marks a column
// whose text is put together at print time, and a null mascara leaves the field's default format.
struct Coluna {
    double x, w;
    const char* titulo;
    const char* campo;
    const char* mascara = nullptr;
};

// The layouts of the instalment sections: 'A' settled by one means, 'B' instalment form and partial,
// 'C' integrated (with its amount column).
struct Leiaute {
    // Selects the case in colunas(); a value other than 'A', 'B' or 'C' gives the reception
    // columns.
    char tipo;
    const char* legenda; // A: the type caption; C: the amount caption
    const char* campo;   // C: the amount column
    bool obervacoes = false;
};

// Indexed by section number less one, so the order of the entries is the numbering of the
// sections. Section 5, for instance, reads entry 4: type 'C', amount taken from VALORPAGOATUAL,
// with its own spelling of the notes heading. Inserting an entry shifts the sections after it,
// along with the number ranges tested in avulso() and colunas().
const Leiaute kLeiautes[27] = {
    {'A', "Tipo Pagamento", nullptr},
    {'B', nullptr, nullptr},
    {'B', nullptr, nullptr},
    {'C', "Valor Pg", "VALORPAGO"},
    {'C', "Valor Pg", "VALORPAGOATUAL", true},
    {'C', "Valor Pg", "VALORPAGOATUAL"},
    {'A', "Tipo Pagto", nullptr},
    {'B', nullptr, nullptr},
    {'C', "Total", "VALORPAGO"},
    {'C', "Total", "VALORPAGOATUAL"},
    {'R', nullptr, nullptr},
    {'A', "Tipo Pagamento", nullptr},
    {'B', nullptr, nullptr},
    {'B', nullptr, nullptr},
    {'C', "Total", "VALORPAGO"},
    {'C', "Total", "VALORPAGOATUAL"},
    {'C', "Total", "VALORPAGOATUAL"},
    {'A', "Tipo Pagamento", nullptr},
    {'B', nullptr, nullptr},
    {'B', nullptr, nullptr},
    {'C', "Valor Pg", "VALORPAGO"},
    {'C', "Valor Pg", "VALORPAGOATUAL"},
    {'C', "Valor Pg", "VALORPAGOATUAL"},
    {'A', "Tipo Pagto", nullptr},
    {'B', nullptr, nullptr},
    {'C', "Valor Pg", "VALORPAGO"},
    {'C', "Valor Pg", "VALORPAGO"},
};

// True for sections 7 to 10 and from 24 on, whose note column shows DESCRICAO instead of OBS.
bool avulso(int secao) {
    return (secao >= 7 && secao <= 10) || secao >= 24;
}

// Gives the columns of a section, whose number must be between 1 and 27 because it indexes
// kLeiautes unchecked. Both the printout and the choice of listing columns in Montar call this, so
// a field added here is also fetched. Every layout ends at 200, the printable width of A4 portrait
// with margins of 5: 174 + 26 for 'A', 178 + 22 for 'C'.
std::vector<Coluna> colunas(int secao) {
    const Leiaute& l = kLeiautes[secao - 1];
    const char* pessoa = secao <= 17 ? "Cliente" : "Fornecedor";
    const char* nota = avulso(secao) ? "Descrição" : (l.obervacoes ? "Obervações" : "Observações");
    const char* campoNota = avulso(secao) ? "DESCRICAO" : "OBS";
    const char* data = "dd/mm/yyyy";
    switch (l.tipo) {
    case 'A':
        return {{0, 55, pessoa, "NOME"},
                {57, 55, nota, campoNota},
                {114, 30, l.legenda, "TIPOPAGTO"},
                {146, 26, "Valor Pg", "VALORPAGO"},
                {174, 26, "Data Pagto", "DATAPAGTO", data}};
    case 'B':
        return {{0, 45, pessoa, "NOME"},
                {47, 45, nota, campoNota},
                {94, 28, "Tipo Pagto", "TIPOPAGTO"},
                {124, 24, "Valor", "VALOR"},
                {150, 24, "Valor Pg", "VALORPAGOATUAL"},
                {176, 24, "Data Pagto", "DATAPAGTO", data}};
    case 'C':
        return {{0, 34, pessoa, "NOME"},
                {36, 30, nota, campoNota},
                {68, 20, l.legenda, l.campo},
                {90, 20, "Dinheiro", "VL_DINHEIRO"},
                {112, 20, "Cheque", "VL_CHEQUE"},
                {134, 20, "Débito", "VL_CARTAO_DEBITO"},
                {156, 20, "Crédito", "VL_CARTAO_CREDITO"},
                {178, 22, "Data Pagto", "DATAPAGTO", data}};
    default: // the reception
        // "Mesa/Comanda" has no field of its own; secao() joins DESCRICAO_AP and N_COMANDA for it.
        return {{0, 14, "Recep.", "CODRECEPCAO"}, {16, 50, "Mesa/Comanda", nullptr},
                {68, 50, "Cliente", "RAZAOSOC"},  {120, 28, "Tipo Pagamento", "TIPOPAGTO"},
                {150, 24, "Total", "VALORPAGO"},  {176, 24, "Data Pagto", "DATAPAGTO", data}};
    }
}

// A section's stretch of its side's listing. The bands ask for each column by name on every row: the
// field and how it prints are looked up once per column, and the value is read from the current record.
// The listing is opened before the printout is built and not reopened while it lays out.
class FonteListagemFluxo : public DataSetReportSource {
public:
    // The currency list has to be in place before the first lookup, since coluna() keeps the field
    // info it gets then.
    FonteListagemFluxo(TDataSet& dados, const QStringList& camposMoeda)
        : DataSetReportSource(dados), m_dados(dados) {
        CurrencyFields = camposMoeda;
    }

    QVariant FieldValue(const QString& name) const override {
        QVariant v = coluna(name).campo->Value();
        // A typed null becomes an invalid QVariant, the same answer FontePlanaFluxo gives for a
        // null.
        return v.isNull() ? QVariant() : v;
    }
    ReportFieldInfo FieldInfo(const QString& name) const override { return coluna(name).info; }

private:
    // A remembered lookup, unrelated to the layout struct of the same name outside the class.
    struct Coluna {
        QString nome;
        const TField* campo;
        ReportFieldInfo info;
    };
    // Finds a column by exact name, adding it on first use. The class-qualified call to FieldInfo
    // is essential: the override calls coluna() and would recurse without end.
    const Coluna& coluna(const QString& name) const {
        for (const Coluna& c : m_colunas)
            if (c.nome == name)
                return c;
        const TField& f = m_dados.FieldByName(name); // raises for an unknown field
        m_colunas.push_back({name, &f, DataSetReportSource::FieldInfo(name)});
        return m_colunas.back();
    }

    TDataSet& m_dados;
    // A deque, because push_back leaves references to its existing elements valid and coluna()
    // hands such references out. It is mutable since the const read methods fill it.
    mutable std::deque<Coluna> m_colunas;
};

// A section's stretch of its side's listing read as plain values: the same fields and values the listing
// gives as a dataset, with a cursor of its own over the stretch.
class FontePlanaFluxo : public ReportDataSource {
public:
    using Plano = talvex::db::PlainColumns;

    // Takes a first row counted from 1 and stores it counted from 0. The row count is cut to what
    // the listing holds: with 10 rows, a start at 8 and 5 rows asked, clamp gives 3, which are
    // rows 7 to 9 counted from 0. A start past the end gives 0. The number of rows asked must not
    // be negative, as clamp needs its lower bound not to exceed the upper.
    FontePlanaFluxo(const Plano& plano, int primeiro, int linhas, const QStringList& camposMoeda)
        : m_plano(plano), m_primeiro(primeiro - 1),
          m_linhas(std::clamp(plano.RowCount() - primeiro + 1, 0, linhas)), m_moeda(camposMoeda),
          m_linha(m_primeiro) {}

    // Returns to the start of the stretch and settles Eof: an empty stretch is at its end at once,
    // which the constructor alone does not set.
    void First() override {
        m_linha = m_primeiro;
        m_passou = m_linhas == 0;
    }
    // Passing the end leaves m_linha on the last row and only raises m_passou. The values of that
    // row can still be read then, and Prior() can undo the step by clearing the flag.
    void Next() override {
        if (m_passou)
            return;
        if (m_linha >= m_primeiro + m_linhas - 1)
            m_passou = true;
        else
            ++m_linha;
    }
    // A look-ahead past the last row steps back onto it.
    void Prior() override {
        if (m_passou && m_linhas > 0) {
            m_passou = false;
            return;
        }
        // On the first row the cursor stays put, so it cannot wander into the rows of the
        // preceding section.
        if (m_linha > m_primeiro)
            --m_linha;
    }
    bool Eof() const override { return m_passou; }
    int RecordCount() const override { return m_linhas; }
    // Counted from 1 within the stretch, not within the listing: with m_primeiro at 7, row 8 is
    // record 2. After the end it keeps the last row's number.
    int RecNo() const override { return m_linhas == 0 ? 0 : m_linha - m_primeiro + 1; }
    QStringList FieldNames() const override {
        QStringList nomes;
        for (int c = 0; c < m_plano.ColumnCount(); ++c)
            nomes << m_plano.ColumnName(c);
        return nomes;
    }
    bool HasField(const QString& name) const override { return m_plano.ColumnIndex(name) >= 0; }

    QVariant FieldValue(const QString& name) const override { return valor(coluna(name).indice); }
    ReportFieldInfo FieldInfo(const QString& name) const override { return coluna(name).info; }

    // The current row's value of a column, as the report reads it.
    QVariant valor(int c) const {
        // Nulls are dealt with before the switch, so the typed readers below are called only for
        // cells that hold a value.
        if (m_plano.IsNull(m_linha, c))
            return QVariant();
        switch (m_plano.KindOf(c)) {
        case Plano::Kind::Integer:
            return QVariant(int(m_plano.Integer(m_linha, c)));
        case Plano::Kind::LargeInteger:
            return QVariant(qlonglong(m_plano.Integer(m_linha, c)));
        // 1234 cents go out as the double 12.34. A number that is not whole cents goes out as its
        // decimal text, which spares its further digits a conversion to binary.
        case Plano::Kind::Numeric:
            // Whole cents print as the decimal text does.
            return m_plano.HasCents(m_linha, c) ? QVariant(double(m_plano.Cents(m_linha, c)) / 100)
                                                : QVariant(m_plano.NumericText(m_linha, c));
        case Plano::Kind::Date:
            return QVariant(m_plano.Date(m_linha, c));
        case Plano::Kind::Text:
            // Leaves the switch for the text return below it, which also ends the function for the
            // compiler's sake.
            break;
        }
        return QVariant(m_plano.Text(m_linha, c));
    }
    QString texto(const QString& name) const { return valor(coluna(name).indice).toString(); }

private:
    // A column already looked up: the name as it was asked, its index in the listing and its print
    // info.
    struct Coluna {
        QString nome;
        int indice;
        ReportFieldInfo info;
    };
    // Comparing storage addresses is sound because the cached name shares the caller's string data
    // and keeps it alive, so an equal address and size mean equal text. A caller that builds a new
    // string on every call falls through to the comparison by text, which costs more but finds the
    // same entry.
    const Coluna& coluna(const QString& name) const {
        // The lines ask with the same strings row after row, value then format: the last column asked
        // first, then each by the string's storage, then by its text.
        if (m_ultima && m_ultima->nome.constData() == name.constData() &&
            m_ultima->nome.size() == name.size())
            return *m_ultima;
        for (const Coluna& c : m_colunas)
            if (c.nome.constData() == name.constData() && c.nome.size() == name.size())
                return *(m_ultima = &c);
        for (const Coluna& c : m_colunas)
            if (c.nome == name)
                return *(m_ultima = &c);
        const int i = m_plano.ColumnIndex(name);
        // An unknown name raises an error instead of printing blank; HasField() is the way to ask
        // without raising.
        if (i < 0)
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        ReportFieldInfo info;
        info.name = m_plano.ColumnName(i);
        // Matched without regard to case against the list given to the constructor, and stored
        // with the column so that later rows skip the search.
        info.currency = m_moeda.contains(name, Qt::CaseInsensitive);
        // The types follow those valor() returns for each kind, except that a number outside whole
        // cents arrives as text. A new kind needs a case in both switches.
        switch (m_plano.KindOf(i)) {
        case Plano::Kind::Integer:
            info.type = QMetaType::Int;
            break;
        case Plano::Kind::LargeInteger:
            info.type = QMetaType::LongLong;
            break;
        case Plano::Kind::Numeric:
            info.type = QMetaType::Double;
            break;
        case Plano::Kind::Date:
            info.type = QMetaType::QDate;
            break;
        case Plano::Kind::Text:
            info.type = QMetaType::QString;
            break;
        }
        m_colunas.push_back({name, i, info});
        return *(m_ultima = &m_colunas.back());
    }

    // Held by reference: the listing must outlive this source.
    const Plano& m_plano;
    const int m_primeiro, m_linhas; // the stretch: its first row (0-based) and its rows
    const QStringList m_moeda;
    int m_linha;
    bool m_passou = false;
    mutable std::deque<Coluna> m_colunas;
    // Points into m_colunas, which only grows and, being a deque, does not move its elements when
    // it does.
    mutable const Coluna* m_ultima = nullptr;
};

// The amounts of all the layouts in one list, used by both kinds of source. A new amount column in
// colunas() needs its field here to be marked as currency.
const QStringList kMoeda{QStringLiteral("VALOR"),
                         QStringLiteral("VALORPAGO"),
                         QStringLiteral("VALORPAGOATUAL"),
                         QStringLiteral("VL_DINHEIRO"),
                         QStringLiteral("VL_CHEQUE"),
                         QStringLiteral("VL_CARTAO_DEBITO"),
                         QStringLiteral("VL_CARTAO_CREDITO")};

} // namespace

TfrmRelMovPer::TfrmRelMovPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

TfrmRelMovPer::~TfrmRelMovPer() = default;

// Adds one section to the report. Nothing is read from the rows here: the bands and handlers set
// up below do that while the report is prepared, so whatever they point to must outlast this call.
void TfrmRelMovPer::secao(Report& r, int numero) {
    const FluxoCaixaPeriodo& f = *m_fluxo;
    // The cash and account sections are built by shared helpers from the manual entries. They
    // return before the layout table is reached, having no stretch in the listings.
    if (numero == FluxoCaixaPeriodo::SecaoCaixa) {
        AdicionarSecaoCaixa(*this, r, f.Manuais(), ReportSection::Positioning::AfterDetail, false);
        return;
    }
    if (numero == FluxoCaixaPeriodo::SecaoConta) {
        AdicionarSecaoConta(*this, r, f.Manuais(), ReportSection::Positioning::AfterDetail);
        return;
    }
    const FluxoCaixaPeriodo::ListaSecao& trecho = f.Lista(numero);
    ReportSubDetail* sub = r.AddSubDetail();
    // "Mesa/Comanda" of the current row.
    std::function<QString()> mesaComanda;
    // Plain columns take precedence when the listing has them; otherwise Dados must be set, as it
    // is dereferenced directly.
    if (trecho.Plano) {
        auto fonte = std::make_unique<FontePlanaFluxo>(*trecho.Plano, trecho.Primeiro, trecho.Linhas, kMoeda);
        // The lambda keeps a raw pointer to the source. Moving the unique_ptr into
        // m_fontesListagem transfers ownership but leaves the object at its address, so this
        // pointer and the one in sub->DataSource remain valid.
        mesaComanda = [fp = fonte.get()] {
            return fp->texto(QStringLiteral("DESCRICAO_AP")) + QStringLiteral(" / ") +
                   fp->texto(QStringLiteral("N_COMANDA"));
        };
        sub->DataSource = fonte.get();
        m_fontesListagem.push_back(std::move(fonte));
    } else {
        TDBQuery& lista = *trecho.Dados;
        auto fonte = std::make_unique<FonteListagemFluxo>(lista, kMoeda);
        // The section's stretch of its side's listing.
        fonte->SetRange(trecho.Primeiro, trecho.Linhas);
        // Reads the dataset's current record, so the text follows the row the section's source is
        // on when the detail line prints.
        mesaComanda = [&lista] {
            return lista.FieldByName(QStringLiteral("DESCRICAO_AP")).AsString() + QStringLiteral(" / ") +
                   lista.FieldByName(QStringLiteral("N_COMANDA")).AsString();
        };
        sub->DataSource = fonte.get();
        m_fontesListagem.push_back(std::move(fonte));
    }
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const double largura = r.Page.PrintableWidth();

    const std::vector<Coluna> cols = colunas(numero);

    // The heading prints with the first row only, so an empty section prints nothing.
    ReportBand* cab = sub->AddBand(BandType::btColumnHeader, 13);
    auto* titulo = cab->AddLabel(0, 1, largura, 5, FluxoCaixaPeriodo::Titulo(numero));
    titulo->Font = negrito;
    titulo->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    ReportBand* linha = sub->AddBand(BandType::btDetail, 5);
    for (const Coluna& c : cols) {
        cab->AddLabel(c.x, 7, c.w, 5, QString::fromUtf8(c.titulo))->Font = negrito;
        if (c.campo) {
            auto* t = linha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
            if (c.mascara)
                t->DisplayMask = QString::fromLatin1(c.mascara);
        } else {
            auto* mesa = linha->AddLabel(c.x, 0, c.w, 5, QString());
            // The std::function is captured by copy because the local one is gone by print time.
            // The band has a single handler, so a layout can hold just one column without a field;
            // a second would replace the first one's handler.
            linha->OnBeforePrint = [mesaComanda, mesa](ReportBand&, bool&) { mesa->Caption = mesaComanda(); };
        }
    }

    ReportBand* fecho = sub->AddBand(BandType::btFooter, 7);
    const auto total = [&](double x, double w, const QString& legenda, Currency valor) {
        fecho->AddLabel(x, 1, w, 5, legenda + Moeda(valor))->Font = negrito;
    };
    total(0, largura, QStringLiteral("Total ") + FluxoCaixaPeriodo::Titulo(numero) + QStringLiteral(": "),
          f.Total(numero));
    // The footer would otherwise print a zero total under an absent heading. The handler refers to
    // the flow object itself, so m_fluxo must not be replaced before this report has been
    // prepared.
    fecho->OnBeforePrint = [&f, numero](ReportBand&, bool& imprimir) { imprimir = !f.Vazia(numero); };
}

// The work runs in a fixed order: column filter, opening of the listings, page setup, then the
// bands, whose captions take totals and balances from the opened flow.
Report& TfrmRelMovPer::Montar(const FiltroMovPer& filtro) {
    m_fluxo = std::make_unique<FluxoCaixaPeriodo>(Conexao(), filtro.Edicao);
    // The listings bring only what the sections' lines print.
    m_fluxo->ColunaImpressa = [](int numero, const QString& coluna) {
        // These two fields appear in no layout entry, since their column has a null campo, so they
        // have to be let through by name.
        if (numero == FluxoCaixaPeriodo::SecaoRecepcao &&
            (coluna == QLatin1String("DESCRICAO_AP") || coluna == QLatin1String("N_COMANDA")))
            return true; // "Mesa/Comanda"
        for (const Coluna& c : colunas(numero))
            if (c.campo && coluna == QLatin1String(c.campo))
                return true;
        return false;
    };
    m_fluxo->Abrir(filtro.DataInicial, filtro.DataFinal);
    const FluxoCaixaPeriodo& f = *m_fluxo;

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Movimento de Caixa por Período"));
    m_relatorio = &r;
    r.Page.Paper = PaperSize::A4;
    // The paper must be settled first, as the width follows from it.
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);

    ReportBand* titulo = r.AddBand(BandType::btTitle, 16);
    auto* t = titulo->AddLabel(0, 0, largura, 7, QStringLiteral("RELATÓRIO DE RECEBIMENTOS E PAGAMENTOS"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    titulo->AddLabel(0, 9, 48, 5, QStringLiteral("Data Inicial: ") + f.Periodo.TextoInicio());
    titulo->AddLabel(50, 9, 48, 5, QStringLiteral("Data Final: ") + f.Periodo.TextoFim());
    CampoData(titulo, 100, 9, QStringLiteral("Data de Emissão: "));
    CampoHora(titulo, 160, 9, QString());

    // The summary, the balances and the "Detalhes" heading print once, before the sections.
    ReportBand* resumo = r.AddBand(BandType::btDetail, 58);
    auto* cabResumo = resumo->AddLabel(0, 0, largura, 5, QStringLiteral("Resumo"));
    cabResumo->Font = negrito;
    cabResumo->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    const auto valor = [resumo](double x, double y, double w, const char* legenda, Currency v) {
        resumo->AddLabel(x, y, w, 5, QString::fromUtf8(legenda) + Moeda(v));
    };
    // Draws one framed block with its top at y. The frame is 23 high with the discount row and 17
    // without it, so the first block spans 6 to 29, the second 30 to 47, and the balances at 49
    // fit in the band of 58.
    const auto bloco = [&](double y, const char* nome, const ResumoMeios& m, const char* credito,
                           bool descontos) {
        resumo->Add<ReportShape>(0, y, largura, descontos ? 23 : 17);
        resumo->AddLabel(2, y + 1, 60, 5, QString::fromUtf8(nome))->Font = negrito;
        valor(2, y + 6, 38, "Dinheiro: ", m.Dinheiro);
        valor(42, y + 6, 38, "Cheque: ", m.Cheque);
        valor(82, y + 6, 46, "Cartão Débito: ", m.CartaoDebito);
        valor(130, y + 6, 46, credito, m.CartaoCredito);
        valor(2, y + 11, 38, "Boleto: ", m.Boleto);
        valor(42, y + 11, 38, "Depósito: ", m.Deposito);
        valor(82, y + 11, 46, "Banco: ", m.Banco);
        if (descontos) {
            valor(2, y + 16, 60, "Desconto Cheque: ", m.DescontoCheque);
            valor(64, y + 16, 60, "Desconto Boleto: ", m.DescontoBoleto);
        }
        resumo->AddLabel(largura - 48, y + 11, 46, 5, QStringLiteral("Total: ") + Moeda(m.Total()))->Font =
            negrito;
    };
    bloco(6, "Recebimentos", f.Recebimentos, "Cartão Crédito: ", true);
    bloco(30, "Pagamentos", f.Pagamentos, "Cartão Crédito: ", false);
    resumo->AddLabel(0, 49, 90, 5, QStringLiteral("Saldo Inicial: ") + Moeda(f.SaldoInicial))->Font = negrito;
    auto* saldoFinal =
        resumo->AddLabel(largura - 90, 49, 90, 5, QStringLiteral("Saldo Final: ") + Moeda(f.SaldoFinal));
    saldoFinal->Font = negrito;
    saldoFinal->Alignment = Qt::AlignRight | Qt::AlignTop;
    ReportBand* detalhes = r.AddBand(BandType::btDetail, 8);
    auto* cabDetalhes = detalhes->AddLabel(0, 1, largura, 5, QStringLiteral("Detalhes"));
    cabDetalhes->Font = negrito;
    cabDetalhes->Alignment = Qt::AlignHCenter | Qt::AlignTop;

    // Section numbers start at 1. The reception section is left out entirely unless the flow
    // reports receptions; the other sections are added even when empty and suppress their own
    // bands.
    for (int s = 1; s <= FluxoCaixaPeriodo::Secoes; ++s)
        if (s != FluxoCaixaPeriodo::SecaoRecepcao || f.Recepcoes())
            secao(r, s);

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
