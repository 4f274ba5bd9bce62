/*
 * Searches the receivables, shows the chosen instalment with its cheques and bank entries, reopens
 * paid instalments and builds the printed receipts and statements. A search turns Filtros into two
 * queries, the list and its totals. The list's current row then decides which document and
 * instalment the detail methods open. Methods that take a selection receive bookmarks of the list
 * and move its cursor to each one, so they need the search that produced those bookmarks to be
 * still open. Abrir should run before a search, since it loads the rates that the calculated late
 * charge reads from Taxas.
 */
#include "finance/recebimentos.h"

#include "components/ruve_pos_printer.h"
#include "data/colunas_cliente.h"
#include "data/tdm.h"
#include "finance/caixa.h"
#include "finance/detalhe_parcela.h"
#include "finance/finance_exceptions.h"
#include "finance/movimentos.h"
#include "finance/quitacao.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QMap>
#include <cmath>
#include <memory>

namespace talvex::finance {

namespace {

const QString kSecaoFiltros = QStringLiteral("FiltrosRecebimento");

void abrirRec(TDBQuery& q, const SQLRecebimentos& s) {
    AbrirComParametros(q, s.Texto, s.Parametros);
}

// Indexed by the numeric value of TEstadoMarca when the filters are saved, so the order must
// follow that enum: unchecked, checked, undefined.
const char* const kEstadosBloqueio[] = {"cbUnChecked", "cbChecked", "cbGrayed"};

// Field pointers kept between rows of one open dataset. The amount and the two requester fields
// are looked up with FindField and may stay null, so they are tested before use.
struct CamposDoCalculo {
    TField *valor = nullptr, *vcto = nullptr, *np = nullptr, *codServ = nullptr, *codVenda = nullptr;
    TField *solicitanteServico = nullptr, *solicitanteOrcamento = nullptr;
    TField *valorComJuros = nullptr, *nomeSolicitante = nullptr;
    bool lidos = false;
};

// The customers of the name lookups, without the columns the login may not read.
void abrirClientes(TDBQuery& q, TDBConnection& con) {
    // The text is built on the first call and reused after that, so a later change in the readable
    // columns does not reach a dataset that already has its SQL.
    if (q.SQL.Text().isEmpty())
        q.SQL.SetText(QStringLiteral(R"(select %1 from "CADCLI" order by "RAZAOSOC")")
                          .arg(talvex::data::ColunasCliente(con)));
    q.Open();
}

} // namespace

ConfigRecebimentos ConfigRecebimentos::Ler(TCustomIniFile& ini) {
    const QString s = QStringLiteral("Recebimentos");
    ConfigRecebimentos c;
    c.PesquisaAutomatica = ini.ReadBool(s, QStringLiteral("PesquisaAutomatica"), false);
    c.ColunasFatura = ini.ReadBool(s, QStringLiteral("ColunasFatura"), false);
    c.ColunasServico = ini.ReadBool(s, QStringLiteral("ColunasServico"), false);
    c.ReciboJatoLaser = ini.ReadBool(s, QStringLiteral("ReciboJatoLaser"), false);
    c.BotaoSMS = ini.ReadBool(s, QStringLiteral("BotaoSMS"), false);
    c.RestringirGrupoUser = ini.ReadBool(s, QStringLiteral("RestringirGrupoUser"), false);
    // Out-of-range settings are pulled to the nearest accepted value instead of being rejected: 7
    // becomes 2 and -1 becomes 0.
    c.ListaServicosRecebimentos =
        qBound(0, ini.ReadInteger(s, QStringLiteral("ListaServicosRecebimentos"), 0), 2);
    c.DetalheRelatorioAgrupado =
        qBound(0, ini.ReadInteger(s, QStringLiteral("DetalheRelatorioAgrupado"), 0), 2);
    c.FiltroNFSemPeriodo = ini.ReadBool(s, QStringLiteral("FiltroNFSemPeriodo"), false);
    c.SiteFabricante = talvex::finance::SiteFabricante(ini);
    return c;
}

QString SiteFabricante(TCustomIniFile& ini) {
    return ini.ReadString(QStringLiteral("Sistema"), QStringLiteral("SiteFabricante"),
                          QStringLiteral("www.talvex.com.br"));
}

QString EnderecoRecibo(const EmpresaRecibo& e) {
    return e.TIPO_LOGRADOURO + QLatin1Char(' ') + e.LOGRADOURO + QStringLiteral(", ") + e.NUMERO +
           QStringLiteral(" - ") + e.BAIRRO + QStringLiteral("\nFone: ") + e.TEL + QLatin1Char('/') + e.TEL2 +
           QStringLiteral("  ") + e.CIDADE + QLatin1Char('-') + e.UF;
}

// The bracketed tags are formatting marks for the printer and travel inside the text. They stay in
// effect for what follows, so a block appended after this header starts by setting its own font
// and alignment.
QString CabecalhoRecibo(const EmpresaRecibo& e, const QDateTime& agora) {
    return QStringLiteral("</zera></ce><n><e>") + e.NOMEFANT + QStringLiteral("</n></e>\n</fn></ce>CNPJ: ") +
           e.CPF + QStringLiteral("  IE: ") + e.RG + QLatin1Char('\n') + EnderecoRecibo(e) +
           QStringLiteral("\n\nEmissao: ") + DateTimeToStr(agora, TFormatSettings::Brazil());
}

// Same data as the receipt header but without the trade name line, and the issue date is switched
// to left alignment and bold.
QString CabecalhoExtrato(const EmpresaRecibo& e, const QDateTime& agora) {
    return QStringLiteral("</fn></ce>CNPJ: ") + e.CPF + QStringLiteral("  IE: ") + e.RG + QLatin1Char('\n') +
           EnderecoRecibo(e) + QStringLiteral("\n\n</fn></ae><n>Emissao: ") +
           DateTimeToStr(agora, TFormatSettings::Brazil());
}

QString RodapeRecibo(const QString& siteFabricante) {
    return QStringLiteral("\n\n</fn></ce>__________________________________________________\n"
                          "             Assinatura do Atendente\n\n</fn>Desenvolvido por: ") +
           siteFabricante;
}

// The charge applies to an open instalment (np 0) more than five days late, and both rates must be
// above zero. With today on the 20th, a due date of the 14th is charged and one of the 15th is
// not. Once charged, the days count from the due date itself, not from the end of the grace
// period. For 100.00 ten days late, with Multa 2 and MoraDia 0.1, the result is 100 + 2 + 1 =
// 103.00.
Currency ValorComJuros(const Currency& valor, const QDateTime& vcto, int np, const TaxasAtraso& taxas,
                       const QDate& hoje) {
    if (np != 0 || !vcto.isValid() || taxas.Multa <= 0 || taxas.MoraDia <= 0 ||
        !(vcto.date() < hoje.addDays(-5)))
        return valor;
    const double v = valor.toDouble();
    const double d = double(vcto.date().daysTo(hoje));
    // Only the charge goes through double, and it is rounded to four decimals before it becomes
    // Currency, so binary noise does not reach the sum. 33.33 seven days late at 2 and 0.033 gives
    // 0.7435923, which is added as 0.7436.
    return valor +
           Currency(std::round((v * taxas.Multa / 100 + v * d * taxas.MoraDia / 100) * 10000) / 10000);
}

// A null, closed or empty dataset gives blank fields rather than an error, so a receipt can still
// be composed without company data.
EmpresaRecibo EmpresaRecibo::DaEmpresa(const TDataSet* q) {
    EmpresaRecibo e;
    if (!q || !q->Active() || q->IsEmpty())
        return e;
    e.NOMEFANT = TextoDoCampo(*q, "NOMEFANT");
    e.CPF = TextoDoCampo(*q, "CPF");
    e.RG = TextoDoCampo(*q, "RG");
    e.TIPO_LOGRADOURO = TextoDoCampo(*q, "TIPO_LOGRADOURO");
    e.LOGRADOURO = TextoDoCampo(*q, "LOGRADOURO");
    e.NUMERO = TextoDoCampo(*q, "NUMERO");
    e.BAIRRO = TextoDoCampo(*q, "BAIRRO");
    e.TEL = TextoDoCampo(*q, "TEL");
    e.TEL2 = TextoDoCampo(*q, "TEL2");
    e.CIDADE = TextoDoCampo(*q, "CIDADE");
    e.UF = TextoDoCampo(*q, "UF");
    return e;
}

// Each data source receives a plain pointer to a dataset owned elsewhere: by a sibling member, or
// by the caller in the case of ZQCadVend. The calculation handlers installed below capture this,
// so the object must stay at the same address while its datasets live.
TRecebimentos::TRecebimentos(const ConsultasContas& dados)
    : m_dm(dados), m_con(*dados.ZConnectionDB), m_lista(std::make_unique<TDBQuery>(&m_con)),
      m_soma(std::make_unique<TDBQuery>(&m_con)), m_vcto(std::make_unique<TDBQuery>(&m_con)),
      m_cc(std::make_unique<TDBQuery>(&m_con)), m_cheques(std::make_unique<TDBQuery>(&m_con)),
      m_cidade(std::make_unique<TDBQuery>(&m_con)), m_cadCli(std::make_unique<TDBQuery>(&m_con)),
      m_cadDepto(std::make_unique<TDBTable>(&m_con)),
      m_fonteLista(std::make_unique<TDataSource>(m_lista.get())),
      m_fonteSoma(std::make_unique<TDataSource>(m_soma.get())),
      m_fonteVcto(std::make_unique<TDataSource>(m_vcto.get())),
      m_fonteCheques(std::make_unique<TDataSource>(m_cheques.get())),
      m_fonteCC(std::make_unique<TDataSource>(m_cc.get())),
      m_fonteCadCli(std::make_unique<TDataSource>(m_cadCli.get())),
      m_fonteCadDepto(std::make_unique<TDataSource>(m_cadDepto.get())),
      m_fonteCadVend(std::make_unique<TDataSource>(dados.ZQCadVend)) {
    Config = ConfigRecebimentos::Ler(*dados.Ini);
    // The SQL is written from Filtros and not from Config, so this setting has to be copied over
    // to have an effect on the search.
    Filtros.FiltroNFSemPeriodo = Config.FiltroNFSemPeriodo;
    m_lista->ReadOnly = true;
    // A grid page or two: the rest of the instalments become records as the grid scrolls to them; the
    // totals are the server's (m_soma).
    m_lista->PageSize = 200;
    m_soma->ReadOnly = true;
    m_lista->AddCalculatedField(QStringLiteral("ValorComJuros"), TFieldType::ftBCD).DisplayFormat =
        QStringLiteral("#,##0.00");
    m_lista->AddCalculatedField(QStringLiteral("nome_solicitante"), TFieldType::ftString, 100);
    // The fields the calculation reads are found once per open, not by name on every one of the rows.
    auto campos = std::make_shared<CamposDoCalculo>();
    // The cache is shared by the reset and the calculation handler, hence the shared pointer.
    // Clearing it before each open and refresh keeps the handler from following pointers of an
    // earlier open, whose fields a new SQL text may have replaced.
    m_lista->BeforeOpen = [campos](TDataSet&) { *campos = {}; };
    m_lista->BeforeRefresh = m_lista->BeforeOpen;
    m_lista->OnCalcFields = [this, campos](TDataSet& d) {
        CamposDoCalculo& c = *campos;
        if (!c.lidos) {
            c.valor = d.FindField(QStringLiteral("VALOR"));
            c.vcto = &d.FieldByName(QStringLiteral("VCTO"));
            c.np = &d.FieldByName(QStringLiteral("NP"));
            c.codServ = &d.FieldByName(QStringLiteral("CODSERV"));
            c.codVenda = &d.FieldByName(QStringLiteral("CODVENDA"));
            c.solicitanteServico = d.FindField(QStringLiteral("SOLICITANTE"));
            c.solicitanteOrcamento = d.FindField(QStringLiteral("SOLICITANTE_1"));
            c.valorComJuros = &d.FieldByName(QStringLiteral("ValorComJuros"));
            c.nomeSolicitante = &d.FieldByName(QStringLiteral("nome_solicitante"));
            c.lidos = true;
        }
        // A missing or null amount counts as zero, and the charge on zero is zero.
        const Currency valor = c.valor && !c.valor->IsNull() ? c.valor->AsCurrency() : Currency();
        c.valorComJuros->SetAsCurrency(talvex::finance::ValorComJuros(valor, c.vcto->AsDateTime(),
                                                                      c.np->AsInteger(), Taxas, DataHoje()));
        // The requester comes from the service when the row has one, otherwise from the sale's
        // column; CODSERV wins if both are set. Stand-alone receivables have neither and get an
        // empty name. The cut at 100 characters matches the size declared for the calculated
        // field.
        const TField* solicitante = !c.codServ->IsNull()    ? c.solicitanteServico
                                    : !c.codVenda->IsNull() ? c.solicitanteOrcamento
                                                            : nullptr;
        c.nomeSolicitante->SetAsString(solicitante ? solicitante->AsString().left(100) : QString());
    };
    m_soma->AddCalculatedField(QStringLiteral("totalGeralJuros"), TFieldType::ftBCD);
    // The grand total with charges is put together here from the two sums the server returns, so
    // both aliases must remain in the totals query. TotalGeralJuros reads this field.
    m_soma->OnCalcFields = [](TDataSet& d) {
        d.FieldByName(QStringLiteral("totalGeralJuros"))
            .SetAsCurrency(ValorDoCampo(d, "total_pagar") + ValorDoCampo(d, "total_pagar_juros"));
    };
    // The current instalment: the same charge as the list.
    m_vcto->UpdateTable = QStringLiteral("VCTOVENDA");
    m_vcto->KeyFields = QStringLiteral("ID_VCTOVENDA");
    m_vcto->AddCalculatedField(QStringLiteral("ValorComJuros"), TFieldType::ftBCD);
    m_vcto->AddCalculatedField(QStringLiteral("ValorPagar"), TFieldType::ftBCD);
    m_vcto->AddCalculatedField(QStringLiteral("valorTroco"), TFieldType::ftBCD);
    m_vcto->OnCalcFields = [this](TDataSet& d) {
        d.FieldByName(QStringLiteral("ValorComJuros"))
            .SetAsCurrency(talvex::finance::ValorComJuros(
                ValorDoCampo(d, "VALOR"), d.FieldByName(QStringLiteral("VCTO")).AsDateTime(),
                d.FieldByName(QStringLiteral("NP")).AsInteger(), Taxas, DataHoje()));
        // Assigned just for an instalment settled in part, as what was left unpaid: 100.00 with
        // 60.00 paid gives 40.00. In the other cases the field is not set.
        if (TextoDoCampo(d, "VALORPARCIAL") == QLatin1String("S") &&
            TextoDoCampo(d, "PAGTOEFETIVADO") == QLatin1String("S"))
            d.FieldByName(QStringLiteral("ValorPagar"))
                .SetAsCurrency(ValorDoCampo(d, "VALOR") - ValorDoCampo(d, "VALORPAGO"));
        const Currency pago = ValorDoCampo(d, "VALORPAGO"), troco = ValorDoCampo(d, "VL_DIN_TROCO");
        // Change exists when something was paid and VL_DIN_TROCO is larger than it: 80.00 paid
        // against 100.00 gives 20.00. An exact amount leaves the field unset.
        if (pago > Currency() && pago < troco)
            d.FieldByName(QStringLiteral("valorTroco")).SetAsCurrency(troco - pago);
    };
    // CARTAO is derived again from the payment means on every post, so the two columns cannot
    // drift apart when the means is edited. A value put into CARTAO by hand is overwritten.
    m_vcto->BeforePost = [](TDataSet& d) {
        d.FieldByName(QStringLiteral("CARTAO"))
            .SetAsString(CartaoDoMeio(d.FieldByName(QStringLiteral("TIPOPAGTO")).AsString()));
    };
    m_cadDepto->TableName = QStringLiteral("CADDEPTO");
    m_cadDepto->SortedFields = QStringLiteral("DESCRICAO");
    // The customer name is looked up in m_cadCli, which therefore has to be open before m_vcto
    // shows rows; ConsultaVcto takes care of that.
    m_vcto->AddLookupField(QStringLiteral("Razao_Cliente"), TFieldType::ftString, QStringLiteral("CODCLI"),
                           m_cadCli.get(), QStringLiteral("CODCLI"), QStringLiteral("RAZAOSOC"), 100);
}

TRecebimentos::~TRecebimentos() {
    // Unfinished edits are cancelled rather than posted, while the handlers and the other datasets
    // they rely on still exist.
    for (TDataSet* d : {static_cast<TDataSet*>(m_lista.get()), static_cast<TDataSet*>(m_soma.get()),
                        static_cast<TDataSet*>(m_vcto.get()), static_cast<TDataSet*>(m_cc.get()),
                        static_cast<TDataSet*>(m_cheques.get())})
        if (d->Active() && d->State() != TDataSetState::dsBrowse)
            d->Cancel();
}

void TRecebimentos::Abrir() {
    TDBQuery q(&m_con);
    q.SQL.SetText(
        QStringLiteral(R"(select "MULTA_VCTO", "MORA_DIA" from "PARAM_NF" order by "CODPARAM" limit 1)"));
    q.Open();
    // The rates are cleared first, so an empty parameter table, or a reopening after its row was
    // removed, leaves both at zero and ValorComJuros returns the plain amounts.
    Taxas = {};
    if (!q.IsEmpty()) {
        Taxas.Multa = q.FieldByName(QStringLiteral("MULTA_VCTO")).AsFloat();
        Taxas.MoraDia = q.FieldByName(QStringLiteral("MORA_DIA")).AsFloat();
    }
    q.Close();
    abrirClientes(*m_cadCli, m_con);
    m_cadDepto->Open();
    // The salesperson query belongs to the caller's data and not to this class. Its SQL is
    // replaced here, so whoever else uses it sees the active salespeople by name from now on.
    TDBQuery& vend = *m_dm.ZQCadVend;
    vend.Close();
    vend.SQL.SetText(QStringLiteral(R"(select * from "CADVEND" where "INATIVO" = false order by "NOME")"));
    vend.Open();
}

SQLRecebimentos TRecebimentos::EscreverSQLRecebimentos(const QString& aTipo, int aCodCli) {
    return talvex::finance::EscreverSQLRecebimentos(Filtros, aTipo, aCodCli, DataHoje());
}

void TRecebimentos::PesquisarRecebimentos() {
    // Highlighting one of the two name filters picks the column the name search uses. Any other
    // highlighted filter leaves the previous choice standing.
    if (Filtros.Destacado == int(FiltroRecebimento::frNomeCliente))
        Filtros.CampoNome = QStringLiteral("NOME");
    else if (Filtros.Destacado == int(FiltroRecebimento::frRazaoCliente))
        Filtros.CampoNome = QStringLiteral("RAZAOSOC");
    m_lista->Close();
    m_soma->Close();
    // Both queries are written from the same Filtros, so the totals describe the same search as
    // the rows. Changing the filters between the two calls would make them disagree.
    try {
        abrirRec(*m_lista, EscreverSQLRecebimentos(QStringLiteral("lista")));
        abrirRec(*m_soma, EscreverSQLRecebimentos(QStringLiteral("soma")));
    } catch (const ERUVeException& e) {
        // The failed statement may leave the transaction unusable, so it is ended before the error
        // goes on. The filter history is rebuilt on this path too, and the caller receives an
        // EFinanceiro carrying the original message.
        m_con.Rollback();
        HistoricoFiltro = MontarHistoricoFiltro(Filtros);
        throw EFinanceiro(QStringLiteral("Erro: ") + e.Message());
    }
    HistoricoFiltro = MontarHistoricoFiltro(Filtros);
}

// Before the first search, or when the totals query has no row, this is zero.
Currency TRecebimentos::TotalGeralJuros() const {
    return m_soma->Active() && !m_soma->IsEmpty() ? ValorDoCampo(*m_soma, "totalGeralJuros") : Currency();
}

void TRecebimentos::LerFiltros() {
    const QString estado = m_dm.Ini->ReadString(kSecaoFiltros, QStringLiteral("Bloqueados"),
                                                QString::fromLatin1(kEstadosBloqueio[0]));
    // An unknown text in the settings falls through to unchecked, the same state as a missing
    // entry.
    Filtros.Bloqueados = estado == QLatin1String(kEstadosBloqueio[1])   ? TEstadoMarca::emMarcado
                         : estado == QLatin1String(kEstadosBloqueio[2]) ? TEstadoMarca::emIndefinido
                                                                        : TEstadoMarca::emDesmarcado;
    AgruparRecibo = m_dm.Ini->ReadBool(kSecaoFiltros, QStringLiteral("AgruparRecibo"), false);
}

void TRecebimentos::GravarFiltros() {
    m_dm.Ini->WriteString(kSecaoFiltros, QStringLiteral("Bloqueados"),
                          QString::fromLatin1(kEstadosBloqueio[int(Filtros.Bloqueados)]));
    m_dm.Ini->WriteBool(kSecaoFiltros, QStringLiteral("AgruparRecibo"), AgruparRecibo);
}

// The first non-null column wins, in the order sale, stand-alone receivable, service. The name is
// placed into SQL text as a column by the detail queries, so it must remain one of these literals
// and never come from input. It is empty when the list is closed, has no rows or the row has no
// origin.
QString TRecebimentos::ColunaOrigemAtual() const {
    if (!m_lista->Active() || m_lista->IsEmpty())
        return {};
    for (const char* c : {"CODVENDA", "CODREC_AVULSO", "CODSERV"})
        if (!m_lista->FieldByName(QString::fromLatin1(c)).IsNull())
            return QString::fromLatin1(c);
    return {};
}

int TRecebimentos::CodigoOrigemAtual() const {
    const QString c = ColunaOrigemAtual();
    return c.isEmpty() ? 0 : m_lista->FieldByName(c).AsInteger();
}

// Builds the short code printed on receipts: instalment 2 of sale 1234 is "V1234/2". Without an
// origin the letter is missing and the code is 0, as in "0/2". PARCELA is read without a check, so
// the list must be on a row.
QString TRecebimentos::IdentificadorAtual() const {
    const QString c = ColunaOrigemAtual();
    const QString letra = c == QLatin1String("CODVENDA")        ? QStringLiteral("V")
                          : c == QLatin1String("CODREC_AVULSO") ? QStringLiteral("A")
                          : c == QLatin1String("CODSERV")       ? QStringLiteral("S")
                                                                : QString();
    return letra + QString::number(CodigoOrigemAtual()) + QLatin1Char('/') +
           m_lista->FieldByName(QStringLiteral("PARCELA")).AsString();
}

void TRecebimentos::ConsultaVcto() {
    // Closing comes before the origin check, so a row without origin leaves the detail closed
    // instead of showing the previous instalment.
    m_vcto->Close();
    const QString coluna = ColunaOrigemAtual();
    if (coluna.isEmpty())
        return;
    // The row's own key: a document with two rows of one number cannot open the wrong one.
    m_vcto->SQL.SetText(
        QStringLiteral(R"(select * from "VCTOVENDA" where "ID_VCTOVENDA" = :id and "PARCELA" = )"
                       R"(:parcela and "%1" = :codigo)")
            .arg(coluna));
    m_vcto->ParamByName(QStringLiteral("id"))
        .SetValue(m_lista->FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger());
    m_vcto->ParamByName(QStringLiteral("parcela"))
        .SetValue(m_lista->FieldByName(QStringLiteral("PARCELA")).AsInteger());
    m_vcto->ParamByName(QStringLiteral("codigo")).SetValue(CodigoOrigemAtual());
    // Needed by the Razao_Cliente lookup; this covers a detail opened when the customer dataset is
    // closed.
    if (!m_cadCli->Active())
        abrirClientes(*m_cadCli, m_con);
    m_vcto->Open();
}

// Returns the selected paid instalment to open. False without a current row; otherwise the result
// is that of ReabrirParcelaPaga, which receives the columns to reset together with the origin,
// code and number of the instalment.
bool TRecebimentos::Estornar(const QString& usuario) {
    if (!m_lista->Active() || m_lista->IsEmpty())
        return false;
    const int id = m_lista->FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
    const QString coluna = ColunaOrigemAtual();
    const int codigo = CodigoOrigemAtual();
    const int parcela = m_lista->FieldByName(QStringLiteral("PARCELA")).AsInteger();
    // These values identify the instalment beyond its own key, so without an origin or a positive
    // number the reversal is refused before anything is written.
    if (coluna.isEmpty() || parcela <= 0)
        throw EFinanceiro(
            QStringLiteral("A parcela selecionada não tem origem nem número; o estorno não foi feito."));
    // The last branch can mean a service without testing for it, because an empty column was
    // refused above and ColunaOrigemAtual knows just three names.
    const TOrigemMovimento origem = coluna == QLatin1String("CODVENDA")        ? TOrigemMovimento::omVenda
                                    : coluna == QLatin1String("CODREC_AVULSO") ? TOrigemMovimento::omRecAvulso
                                                                               : TOrigemMovimento::omServico;
    // The detail may be showing the row about to change; closing it keeps the old payment values
    // off the screen. The key and the origin were read from the list, so they are not lost.
    m_vcto->Close();
    // NP back to 0 is what makes the instalment count as open again, for the late charge as well
    // as for the statement totals. The amounts go to zero, while the payment date, the partial
    // flag and the split by means go to null.
    return ReabrirParcelaPaga(
        m_con, QStringLiteral("VCTOVENDA"), QStringLiteral("ID_VCTOVENDA"), id,
        QStringLiteral(
            R"("NP" = 0, "DATAPAGTO" = null, "VALORPARCIAL" = null, "PAGTOEFETIVADO" = 'N', )"
            R"("VALORPAGO" = 0, "VALORPAGOPARCIAL" = 0, "VALORPAGOATUAL" = 0, "DESC_VALOR" = 0, )"
            R"("VALOR_ACRES" = 0, "VL_DINHEIRO" = null, "VL_CHEQUE" = null, "VL_CARTAO_DEBITO" = null, )"
            R"("VL_CARTAO_CREDITO" = null, "OPERADOR" = :operador, "DATA_OPERADOR" = localtimestamp, )"
            R"("COMANDAS_VINCULADAS" = '{0}')"),
        {{QStringLiteral("operador"), usuario}}, origem, codigo, parcela);
}

// Call it when the list's current row changes. All three detail datasets are closed before the
// origin check, so a row without origin shows nothing left over from the row before.
void TRecebimentos::CarregarDetalhe() {
    ConsultaVcto();
    m_cheques->Close();
    m_cc->Close();
    const QString coluna = ColunaOrigemAtual();
    if (coluna.isEmpty())
        return;
    const int parcela = m_lista->FieldByName(QStringLiteral("PARCELA")).AsInteger();
    // Cheques are matched by origin code and instalment number, not by ID_VCTOVENDA, so two rows
    // of one document with the same number show the same cheques. The customer columns are limited
    // to those the login may read, because naming a forbidden one would fail the whole query.
    m_cheques->SQL.SetText(
        QStringLiteral(
            R"(select ch.*, %2, b.* from "CHCONTRECEBERCLIENTE" ch left outer join "CADCLI" c on )"
            R"(c."CODCLI" = ch."CODCLI" left outer join "CADBANCO" b on b."CODBACEN" = ch."NUMBANCO" )"
            R"(where ch."PARCELA" = :parcela and ch."%1" = :codigo)")
            .arg(coluna, talvex::data::ColunasCliente(m_con, QStringLiteral("c"))));
    m_cheques->ParamByName(QStringLiteral("parcela")).SetValue(parcela);
    m_cheques->ParamByName(QStringLiteral("codigo")).SetValue(CodigoOrigemAtual());
    m_cheques->Open();
    // The bank entries follow the same match as the cheques, joined to their account.
    m_cc->SQL.SetText(
        QStringLiteral(R"(select %2, i.* from "CADCC" c inner join "ITEMCC" i on i."CODCC" = c."CODCC" )"
                       R"(where i."PARCELA" = :parcela and i."%1" = :codigo)")
            .arg(coluna, Tdm::ColunasLegiveis(m_con, QStringLiteral("CADCC"), QStringLiteral("c"))));
    m_cc->ParamByName(QStringLiteral("parcela")).SetValue(parcela);
    m_cc->ParamByName(QStringLiteral("codigo")).SetValue(CodigoOrigemAtual());
    m_cc->Open();
}

// The query returns a row just when the user is in the group 'admin', so a null scalar means no
// permission. An unknown user name gives the same answer.
bool TRecebimentos::PodeEditarOcorrencia(const QString& usuario) {
    return !m_con
                .ExecSQLScalar(
                    QStringLiteral(R"(select "GRUPO" from "CADUSER" where "NOME_USUARIO" = :nome and )"
                                   R"("GRUPO" = 'admin' limit 1)"),
                    {{QStringLiteral("nome"), usuario}})
                .isNull();
}

void TRecebimentos::AlterarDetalhe() {
    if (m_vcto->Active() && !m_vcto->IsEmpty())
        m_vcto->Edit();
}

void TRecebimentos::SalvarDetalhe(const QString& usuario) {
    // A saved instalment gets the same "{0}" in COMANDAS_VINCULADAS that the reversal writes,
    // through the hook SalvarParcelaEditada accepts for what is specific to receivables.
    SalvarParcelaEditada(m_con, *m_vcto, usuario, [](TDBQuery& vcto) {
        vcto.FieldByName(QStringLiteral("COMANDAS_VINCULADAS")).SetAsString(QStringLiteral("{0}"));
    });
}

void TRecebimentos::FecharDetalhe() {
    FecharParcelaDetalhe(*m_vcto, *m_cheques);
}

// Asks the database with the keys of the list's row instead of counting m_cheques, so the answer
// does not depend on CarregarDetalhe having run.
int TRecebimentos::QtdeCheques() {
    const QString coluna = ColunaOrigemAtual();
    if (coluna.isEmpty())
        return 0;
    return ContarChequesDaParcela(m_con, QStringLiteral("CHCONTRECEBERCLIENTE"), coluna, CodigoOrigemAtual(),
                                  m_lista->FieldByName(QStringLiteral("PARCELA")).AsInteger());
}

// A bookmark from an earlier search may no longer exist, and going on would act on whatever row is
// current. The exception stops the caller instead. The list's own cursor moves, so after a walk
// over a selection it rests on the last row visited.
void TRecebimentos::moverPara(int bookmark) {
    if (!m_lista->GotoBookmark(bookmark))
        throw EFinanceiro(QStringLiteral("A seleção não está mais na lista; pesquise novamente."));
}

// Collects the instalment keys in selection order and, if asked, tells whether they share one
// customer. Each row is compared with the first: customers 7, 7, 9 give three keys and false. An
// empty selection gives no keys and true. Pass null for mesmoCliente when the answer is not
// needed.
QList<int> TRecebimentos::IdsDaSelecao(const QList<int>& selecao, bool* mesmoCliente) {
    QList<int> ids;
    bool mesmo = true;
    QVariant cliente;
    for (int b : selecao) {
        moverPara(b);
        const QVariant c = m_lista->FieldByName(QStringLiteral("CODCLI_1")).Value();
        if (ids.isEmpty())
            cliente = c;
        else if (c != cliente)
            mesmo = false;
        ids << m_lista->FieldByName(QStringLiteral("ID_VCTOVENDA")).AsInteger();
    }
    if (mesmoCliente)
        *mesmoCliente = mesmo;
    return ids;
}

// Lists each service order once, in order of first appearance, skipping rows without one: 12,
// null, 12, 5 gives 12, 5.
QList<int> TRecebimentos::OrdensDaSelecao(const QList<int>& selecao) {
    QList<int> ordens;
    for (int b : selecao) {
        moverPara(b);
        const TField& f = m_lista->FieldByName(QStringLiteral("CODSERV"));
        if (!f.IsNull() && f.AsInteger() > 0 && !ordens.contains(f.AsInteger()))
            ordens << f.AsInteger();
    }
    return ordens;
}

QString TRecebimentos::MontarRecibo(const QList<int>& selecao, const EmpresaRecibo& e,
                                    const QDateTime& agora) {
    QString t;
    for (int b : selecao) {
        moverPara(b);
        // The instalment is read again for each row, so the receipt prints the values stored now
        // and not those from the time of the search. A row that no longer matches is left out.
        ConsultaVcto();
        const TDBQuery& v = *m_vcto;
        if (v.IsEmpty())
            continue;
        t += CabecalhoRecibo(e, agora) +
             QStringLiteral("\n\n</fn></ce><n><e>COMPROVANTE DE RECEBIMENTO\n\n</fn></ae>ID        "
                            "VCTO        VALOR\n") +
             IdentificadorAtual() + QStringLiteral("    ") +
             DiaOuVazio(v.FieldByName(QStringLiteral("VCTO")).AsDateTime()) + QStringLiteral("  ") +
             TextoMoeda(ValorDoCampo(v, "VALOR")) + QStringLiteral("   \n");
        // The paid amount and the observation are printed together, and just when the current
        // payment is above zero; an unpaid instalment gets a receipt without both.
        if (ValorDoCampo(v, "VALORPAGOATUAL") > Currency())
            t += QStringLiteral("</fn><n>VALOR PAGO  ") + TextoMoeda(ValorDoCampo(v, "VALORPAGOATUAL")) +
                 QStringLiteral("\nObs: ") + TextoDoCampo(v, "OBS") + QLatin1Char('\n');
        t += QStringLiteral("Cliente: ") + TextoDoCampo(*m_lista, "RAZAOSOC") +
             RodapeRecibo(Config.SiteFabricante) + QLatin1Char('\n');
    }
    return t;
}

QString TRecebimentos::MontarReciboAgrupado(const QList<int>& selecao, const EmpresaRecibo& e,
                                            const QDateTime& agora) {
    QString t = CabecalhoRecibo(e, agora) + QStringLiteral("\n\n</fn></ce><n><e>COMPROVANTE DE RECEBIMENTO\n"
                                                           "</fn></ae>ID  Vencimento  Valor Parcela\n"
                                                           "Valor Desconto  Valor Acréscimo  Valor Pago\n");
    // The totals add up the rows that are printed. Skipped rows do not reach these sums, so the
    // footer agrees with the lines above it.
    Currency valor, desconto, acrescimo, pago;
    QString cliente;
    for (int b : selecao) {
        moverPara(b);
        ConsultaVcto();
        const TDBQuery& v = *m_vcto;
        if (v.IsEmpty())
            continue;
        t += QStringLiteral("</fn>") + IdentificadorAtual() + QStringLiteral("  ") +
             DiaOuVazio(v.FieldByName(QStringLiteral("VCTO")).AsDateTime()) + QStringLiteral("  ") +
             TextoMoeda(ValorDoCampo(v, "VALOR")) + QLatin1Char('\n') +
             TextoMoeda(ValorDoCampo(v, "DESC_VALOR")) + QStringLiteral("  ") +
             TextoMoeda(ValorDoCampo(v, "VALOR_ACRES")) + QStringLiteral("  </fn><n>") +
             TextoMoeda(ValorDoCampo(v, "VALORPAGO")) + QLatin1Char('\n');
        if (!TextoDoCampo(v, "OBS").trimmed().isEmpty())
            t += QStringLiteral("</fn>Obs: ") + TextoDoCampo(v, "OBS") + QLatin1Char('\n');
        valor += ValorDoCampo(v, "VALOR");
        desconto += ValorDoCampo(v, "DESC_VALOR");
        acrescimo += ValorDoCampo(v, "VALOR_ACRES");
        pago += ValorDoCampo(v, "VALORPAGO");
        // One customer name serves the whole receipt, and the last printed row supplies it. With a
        // mixed selection the earlier names do not appear; IdsDaSelecao can tell whether the
        // customers differ.
        cliente = TextoDoCampo(*m_lista, "RAZAOSOC");
    }
    t += QStringLiteral("</fn>Total Parcelas  Total Desconto  Total Acréscimo\n") + TextoMoeda(valor) +
         QStringLiteral("  ") + TextoMoeda(desconto) + QStringLiteral("  ") + TextoMoeda(acrescimo) +
         QStringLiteral("  \n</fn><n><e> TOTAL PAGO = ") + TextoMoeda(pago) +
         QStringLiteral("\n</fn>Cliente: ") + cliente + RodapeRecibo(Config.SiteFabricante) +
         QLatin1Char('\n');
    return t;
}

QString TRecebimentos::MontarExtrato(const QList<int>& selecao, const EmpresaRecibo& e,
                                     const QDateTime& agora) {
    // Read before the loop moves the cursor, so the statement carries the customer of the row that
    // was current at the call, which need not be part of the selection.
    QString cliente =
        m_lista->Active() && !m_lista->IsEmpty() ? TextoDoCampo(*m_lista, "RAZAOSOC") : QString();
    QString linhas;
    Currency aReceber, comJuros;
    for (int b : selecao) {
        moverPara(b);
        // Unlike the receipts, the statement uses the list's own values, including its calculated
        // charge, and does not query each instalment.
        const Currency valor = ValorDoCampo(*m_lista, "VALOR");
        const Currency juros = ValorDoCampo(*m_lista, "ValorComJuros");
        linhas += QStringLiteral("</fn>") + IdentificadorAtual() + QStringLiteral("  ") +
                  DiaOuVazio(m_lista->FieldByName(QStringLiteral("VCTO")).AsDateTime()) +
                  QStringLiteral("  ") + DuasCasas(valor) + QStringLiteral("  ") + DuasCasas(juros) +
                  QLatin1Char('\n');
        // The printed rows' own totals: what stays to receive of the open ones, with and without the charge.
        if (m_lista->FieldByName(QStringLiteral("NP")).AsInteger() == 0) {
            // For 100.00 with 30.00 paid, 5.00 of discount and 2.00 of collection expense, 63.00
            // remains. If the list shows 103.00 with the charge, the second total receives 63 + 3
            // = 66.00, so the charge is the one on the full amount. Settled rows are listed but do
            // not count in either total.
            const Currency resto =
                valor - ValorDoCampo(*m_lista, "VALORPAGO") - ValorDoCampo(*m_lista, "DESC_VALOR") +
                ValorDoCampo(*m_lista, "VALOR_ACRES") - ValorDoCampo(*m_lista, "VALOR_DESPESA_COBRANCA") +
                ValorDoCampo(*m_lista, "MULTA");
            aReceber += resto;
            comJuros += resto + (juros - valor);
        }
    }
    return CabecalhoExtrato(e, agora) +
           QStringLiteral("\n\n</fn></ce><n><e>EXTRATO DE RECEBIMENTOS\n</fn></ae><n>Cliente: ") + cliente +
           QStringLiteral("\n\nID        VCTO      VALOR   VALOR + JUROS\n") + linhas +
           QStringLiteral("</fn><n>Total a Receber: ") + TextoMoeda(aReceber) +
           QStringLiteral("\nTotal a Receber + Juros: ") + TextoMoeda(comJuros) +
           QStringLiteral(
               "\n\n\n</fn></ce>__________________________________________________\nAssinatura do Atendente\n"
               "</fn>Desenvolvedor: ") +
           Config.SiteFabricante + QLatin1Char('\n');
}

void TRecebimentos::ImprimirRecibos(TRUVePosPrinter& impressora, const QList<int>& selecao,
                                    const EmpresaRecibo& e, const QDateTime& agora) {
    // The whole text is composed before the printer is called, so a lost bookmark raises without
    // leaving half a receipt on paper.
    const QString texto =
        AgruparRecibo ? MontarReciboAgrupado(selecao, e, agora) : MontarRecibo(selecao, e, agora);
    ImprimirNaoFiscal(impressora, *m_dm.Ini, texto);
}

void TRecebimentos::ImprimirExtratoRecebimentos(TRUVePosPrinter& impressora, const QList<int>& selecao,
                                                const EmpresaRecibo& e, const QDateTime& agora) {
    ImprimirNaoFiscal(impressora, *m_dm.Ini, MontarExtrato(selecao, e, agora));
}

void TRecebimentos::ConsultarServicosPorIDs(TDBQuery& consulta, const QList<int>& selecao) {
    QList<qint64> codigos;
    for (int b : selecao) {
        moverPara(b);
        const TField& f = m_lista->FieldByName(QStringLiteral("CODSERV"));
        if (!f.IsNull() && !codigos.contains(f.AsInteger()))
            codigos << f.AsInteger();
    }
    QVariantMap p;
    // An empty "in ()" is not valid SQL; "in (null)" is, and matches no row, so a selection
    // without services opens an empty dataset. Otherwise the codes become named markers, whose
    // values p carries to the binding loop below.
    const QString marcas =
        codigos.isEmpty() ? QStringLiteral("null") : MarcadoresDaLista(codigos, QStringLiteral("id"), p);
    consulta.Close();
    // The readable customer columns are asked of the connection of the caller's query, since that
    // is where the statement runs.
    consulta.SQL.SetText(
        QStringLiteral(
            R"(select "SERVICOS".*, %2 from "SERVICOS" left outer join "CADCLI" on "CADCLI"."CODCLI" = )"
            R"("SERVICOS"."CODCLI" where "SERVICOS"."CODSERV" in (%1) order by "SERVICOS"."CODSERV")")
            .arg(marcas, talvex::data::ColunasCliente(*consulta.Connection())));
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        consulta.ParamByName(it.key()).SetValue(it.value());
    consulta.Open();
}

QString TRecebimentos::TextoInfAdic() {
    TDBQuery q(&m_con);
    abrirRec(q, EscreverSQLRecebimentos(QStringLiteral("somaInfAdic")));
    QList<QPair<QString, int>> contagem;
    int total = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++total;
        const QString metragem = q.FieldByName(QStringLiteral("CONTRATO_METRAGEM")).AsString();
        // A group is closed as soon as the value changes, so the rows must arrive sorted by
        // CONTRATO_METRAGEM. "50", "50", "80" gives a total of 3 and groups of 2 and 1, but "50",
        // "80", "50" would give three groups.
        if (contagem.isEmpty() || contagem.last().first != metragem)
            contagem.append({metragem, 0});
        ++contagem.last().second;
    }
    q.Close();
    // Everything needed is already in memory and the query is closed, so the transaction used for
    // reading can end before the text is composed.
    m_con.Rollback();
    QString t = QStringLiteral("Total de Clientes: ") + QString::number(total) + QLatin1Char('\r');
    for (const auto& [metragem, n] : contagem)
        t += QStringLiteral("Nº Clientes: ") + QString::number(n) + QStringLiteral("    Metragem: ") +
             metragem + QLatin1Char('\r');
    return t;
}

} // namespace talvex::finance
