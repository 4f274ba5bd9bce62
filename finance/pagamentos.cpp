/*
 * Searches, shows, reverses and prints the instalments payable held in VCTOCOMPRA.
 * PesquisarPagamentos turns Filtros into two statements with the same conditions, one for the list
 * and one for its totals. The list's current row then decides what the detail, the cheques, the
 * reversal and the printed identifiers refer to, so moving the list changes the target of those
 * calls. ConsultaVcto loads the detail into m_vcto, where it is edited. Abrir loads the lookup
 * tables and can be called again to refresh them.
 */
#include "finance/pagamentos.h"

#include "finance/caixa.h"
#include "finance/detalhe_parcela.h"
#include "finance/finance_exceptions.h"
#include "finance/quitacao.h"
#include "finance/recebimentos.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::finance {

namespace {

void abrirPag(TDBQuery& q, const SQLPagamentos& s) {
    AbrirComParametros(q, s.Texto, s.Parametros);
}

// The origin column of a VCTOCOMPRA row: a purchase instalment or a stand-alone one.
QString colunaDaLinha(const TDataSet& d) {
    // CODCOMPRA is tested first, so a row with both columns filled counts as a purchase. A column
    // the dataset does not have is passed over like a null one.
    for (const char* c : {"CODCOMPRA", "CODPAG_AVULSO"}) {
        const TField* f = d.FindField(QString::fromLatin1(c));
        if (f && !f->IsNull())
            return QString::fromLatin1(c);
    }
    return {};
}

} // namespace

const QStringList& MeiosPagamentoPesquisa() {
    static const QStringList meios{
        QStringLiteral("EM CARTEIRA"),   QStringLiteral("DINHEIRO"),       QStringLiteral("CHEQUE"),
        QStringLiteral("CARTAO DEBITO"), QStringLiteral("CARTAO CREDITO"), QStringLiteral("INTEGRADO"),
        QStringLiteral("BOLETO"),        QStringLiteral("DEPÓSITO"),       QStringLiteral("BANCO")};
    return meios;
}

// Writes the statement for one of two kinds, "lista" or "soma", and throws on any other. The two
// share their tables and conditions, so the totals cover exactly the rows listed; a new filter
// belongs in the common part. What the user typed goes into the parameters, and only names fixed
// in this function are put into the text.
SQLPagamentos EscreverSQLPagamentos(const FiltrosPagamentos& f, const QString& aTipo) {
    SQLPagamentos s;
    if (aTipo == QLatin1String("lista"))
        s.Texto = QStringLiteral(R"(select "CADFORN".*, "VCTOCOMPRA".* from "CADFORN" ,"VCTOCOMPRA")");
    else if (aTipo == QLatin1String("soma"))
        s.Texto = QStringLiteral(
            R"(select sum("VCTOCOMPRA"."VALOR") as total, sum("VCTOCOMPRA"."VALORPAGO") as total_pago, )"
            R"(sum("VCTOCOMPRA"."VALOR" - "VCTOCOMPRA"."VALORPAGO" - "VCTOCOMPRA"."DESC_VALOR" + )"
            R"("VCTOCOMPRA"."VALOR_ACRES") as total_pagar, sum("VCTOCOMPRA"."VALOR_ACRES") as total_juros, )"
            R"(sum("VCTOCOMPRA"."DESC_VALOR") as total_desconto from "CADFORN" ,"VCTOCOMPRA")");
    else
        throw EFinanceiro(QStringLiteral("Tipo de consulta desconhecido: ") + aTipo);
    QString& t = s.Texto;
    QVariantMap& p = s.Parametros;
    // The join opens the where clause whatever the filters are, which lets each filter below
    // simply append its own "and". An instalment whose supplier is not in CADFORN appears in
    // neither the list nor the totals.
    t += QStringLiteral(R"( where "VCTOCOMPRA"."CODFORN" = "CADFORN"."CODFORN")");
    if (!f.Pesquisa.isEmpty()) {
        // The typed text loses its accents as the stored names do, so "JOÃO" finds "JOAO" and "João".
        t += QStringLiteral(
            R"( and (sem_acentos(Upper("CADFORN"."RAZAOSOC")) Like sem_acentos(Upper(:P1)) or )"
            R"(sem_acentos(Upper("CADFORN"."NOMEFANT")) Like sem_acentos(Upper(:P1)) or )"
            R"(Upper("VCTOCOMPRA"."NF") Like Upper(:P1)))");
        // Typing "silva" binds "%silva%", which matches the text anywhere in either supplier name
        // or in the NF.
        p.insert(QStringLiteral("P1"), QLatin1Char('%') + f.Pesquisa + QLatin1Char('%'));
    }
    if (!f.Descricao.isEmpty()) {
        t += QStringLiteral(R"( and Upper("VCTOCOMPRA"."DESCRICAO") Like Upper(:descricao))");
        p.insert(QStringLiteral("descricao"), QLatin1Char('%') + f.Descricao + QLatin1Char('%'));
    }
    if (!f.TipoPagto.isEmpty()) {
        t += QStringLiteral(R"( and "VCTOCOMPRA"."TIPOPAGTO" = :tipo)");
        p.insert(QStringLiteral("tipo"), f.TipoPagto);
    }
    // Any other value of TipoConta adds no condition, so rows of both states are returned.
    if (f.TipoConta == 0 || f.TipoConta == 1) {
        t += QStringLiteral(R"( and "VCTOCOMPRA"."NP" = :NP)");
        p.insert(QStringLiteral("NP"), f.TipoConta);
    }
    if (f.Origem == 0)
        t += QStringLiteral(R"( and "VCTOCOMPRA"."CODCOMPRA" is not null)");
    else if (f.Origem == 1)
        t += QStringLiteral(R"( and "VCTOCOMPRA"."CODPAG_AVULSO" is not null)");
    // The period applies to the payment date when TipoConta is 1 and to the due date in the other
    // cases, including the search over both states.
    const QString coluna = f.TipoConta == 1 ? QStringLiteral("DATAPAGTO") : QStringLiteral("VCTO");
    // A masked date field left blank can arrive as "__/__/____"; without its slashes and
    // underscores it is empty, and that limit is then left out. The two limits are tested apart,
    // so a period may be open at either end.
    const auto semMascara = [](const QString& d) {
        QString r = d;
        return r.remove(QLatin1Char('/')).remove(QLatin1Char('_')).trimmed();
    };
    if (!semMascara(f.DataInicial).isEmpty()) {
        t += QStringLiteral(R"( and "VCTOCOMPRA"."%1" >= :datainicial)").arg(coluna);
        p.insert(QStringLiteral("datainicial"), DataDoTexto(f.DataInicial, false));
    }
    if (!semMascara(f.DataFinal).isEmpty()) {
        t += QStringLiteral(R"( and "VCTOCOMPRA"."%1" <= :datafinal)").arg(coluna);
        p.insert(QStringLiteral("datafinal"), DataDoTexto(f.DataFinal, true));
    }
    const std::pair<const char*, int> chaves[] = {
        {"CODDEPTO", f.CodDepto}, {"CODCENTROCUSTO", f.CodCentroCusto}, {"CODPLANOCONTA", f.CodPlanoConta}};
    // Zero or a negative code means no filter. The parameter takes the column's name in lower
    // case: department 7 adds "CODDEPTO" = :coddepto and binds coddepto to 7.
    for (const auto& [campo, valor] : chaves)
        if (valor > 0) {
            const QString nome = QString::fromLatin1(campo).toLower();
            t += QStringLiteral(R"( and "VCTOCOMPRA"."%1" = :%2)").arg(QString::fromLatin1(campo), nome);
            p.insert(nome, valor);
        }
    // The totals are a single row and need no order. With a payment type chosen, the list goes by
    // supplier first; without one, by payment date and then due date.
    if (aTipo == QLatin1String("lista"))
        t += f.TipoPagto.isEmpty()
                 ? QStringLiteral(R"( order by "VCTOCOMPRA"."DATAPAGTO", "VCTOCOMPRA"."VCTO", )"
                                  R"("CADFORN"."RAZAOSOC", "VCTOCOMPRA"."NF")")
                 : QStringLiteral(R"( order by "CADFORN"."RAZAOSOC", "VCTOCOMPRA"."DATAPAGTO", )"
                                  R"("VCTOCOMPRA"."VCTO", "CADFORN"."RAZAOSOC", "VCTOCOMPRA"."NF")");
    return s;
}

// Members are initialised in the order the class declares them, not the order written here, so
// each dataset must be declared before the data source built from its pointer.
TPagamentos::TPagamentos(const ConsultasContas& dados)
    : m_dm(dados), m_con(*dados.ZConnectionDB), m_lista(std::make_unique<TDBQuery>(&m_con)),
      m_soma(std::make_unique<TDBQuery>(&m_con)), m_vcto(std::make_unique<TDBQuery>(&m_con)),
      m_cheques(std::make_unique<TDBQuery>(&m_con)), m_ultimaParcela(std::make_unique<TDBQuery>(&m_con)),
      m_formaPagto(std::make_unique<TDBQuery>(&m_con)), m_cadForn(std::make_unique<TDBTable>(&m_con)),
      m_depto(std::make_unique<TDBTable>(&m_con)), m_centro(std::make_unique<TDBTable>(&m_con)),
      m_plano(std::make_unique<TDBTable>(&m_con)), m_fonteLista(std::make_unique<TDataSource>(m_lista.get())),
      m_fonteSoma(std::make_unique<TDataSource>(m_soma.get())),
      m_fonteVcto(std::make_unique<TDataSource>(m_vcto.get())),
      m_fonteCheques(std::make_unique<TDataSource>(m_cheques.get())),
      m_fonteCadForn(std::make_unique<TDataSource>(m_cadForn.get())),
      m_fonteDepto(std::make_unique<TDataSource>(m_depto.get())),
      m_fonteCentro(std::make_unique<TDataSource>(m_centro.get())),
      m_fontePlano(std::make_unique<TDataSource>(m_plano.get())),
      m_fonteForma(std::make_unique<TDataSource>(m_formaPagto.get())) {
    TCustomIniFile& ini = *dados.Ini;
    ReciboJatoLaser = ConfigRecebimentos::Ler(ini).ReciboJatoLaser;
    SiteFabricante = talvex::finance::SiteFabricante(ini);
    // Splitting drops empty pieces and the test below drops those made only of blanks, so "A; ;B;"
    // gives the two names A and B.
    for (const QString& n :
         ini.ReadString(QStringLiteral("Pagamentos"), QStringLiteral("NomesEmpresa"), QString())
             .split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            NomesEmpresa << n.trimmed();

    m_lista->ReadOnly = true;
    m_soma->ReadOnly = true;
    m_cadForn->TableName = QStringLiteral("CADFORN");
    m_cadForn->SortedFields = QStringLiteral("RAZAOSOC");
    for (TDBTable* t : {m_depto.get(), m_centro.get(), m_plano.get()})
        t->SortedFields = QStringLiteral("DESCRICAO");
    m_depto->TableName = QStringLiteral("CADDEPTO");
    m_centro->TableName = QStringLiteral("CADCENTROCUSTO");
    m_plano->TableName = QStringLiteral("CADPLANOCONTA");
    m_formaPagto->SQL.SetText(QStringLiteral(R"(select * from "CADFORMAPAGTO" order by "DESCFORMAPAGTO")"));

    // What stays to pay of a partly paid open row.
    m_lista->AddCalculatedField(QStringLiteral("ValorPagar"), TFieldType::ftBCD).DisplayFormat =
        QStringLiteral("#,##0.00");
    // The description is looked up in m_formaPagto by CODFORMAPAGTO; the instalment row itself
    // stores only the code.
    m_lista->AddLookupField(QStringLiteral("DescFormaPagto"), TFieldType::ftString,
                            QStringLiteral("CODFORMAPAGTO"), m_formaPagto.get(),
                            QStringLiteral("CODFORMAPAGTO"), QStringLiteral("DESCFORMAPAGTO"), 80);
    // A row of 200.00 with 50.00 paid, flagged partial and not yet settled, shows 150.00. The
    // handler gives no value to other rows.
    m_lista->OnCalcFields = [](TDataSet& d) {
        if (TextoDoCampo(d, "VALORPARCIAL") == QLatin1String("S") &&
            TextoDoCampo(d, "PAGTOEFETIVADO") == QLatin1String("N"))
            d.FieldByName(QStringLiteral("ValorPagar"))
                .SetAsCurrency(ValorDoCampo(d, "VALOR") - ValorDoCampo(d, "VALORPAGO"));
    };
    // The select is written later by ConsultaVcto and changes from call to call, but each form
    // reads whole VCTOCOMPRA rows, so the table and key for writing back can be fixed once here.
    m_vcto->UpdateTable = QStringLiteral("VCTOCOMPRA");
    m_vcto->KeyFields = QStringLiteral("ID_VCTOCOMPRA");
    m_vcto->AddCalculatedField(QStringLiteral("ValorPagar"), TFieldType::ftBCD);
    m_vcto->AddLookupField(QStringLiteral("Razao_Cliente"), TFieldType::ftString, QStringLiteral("CODFORN"),
                           m_cadForn.get(), QStringLiteral("CODFORN"), QStringLiteral("RAZAOSOC"), 80);
    m_vcto->OnCalcFields = [](TDataSet& d) {
        if (TextoDoCampo(d, "VALORPARCIAL") == QLatin1String("S") &&
            TextoDoCampo(d, "PAGTOEFETIVADO") == QLatin1String("S"))
            d.FieldByName(QStringLiteral("ValorPagar"))
                .SetAsCurrency(ValorDoCampo(d, "VALOR") - ValorDoCampo(d, "VALORPAGO"));
    };
    // CARTAO is derived from TIPOPAGTO at every post of this dataset, so a change of payment type
    // carries the card column with it and a value set by hand in CARTAO is overwritten.
    m_vcto->BeforePost = [](TDataSet& d) {
        d.FieldByName(QStringLiteral("CARTAO"))
            .SetAsString(CartaoDoMeio(d.FieldByName(QStringLiteral("TIPOPAGTO")).AsString()));
    };
    m_ultimaParcela->SQL.SetText(
        QStringLiteral(R"(select max("PARCELA") as ultima_parcela from "VCTOCOMPRA")"));
}

TPagamentos::~TPagamentos() {
    // An edit still pending is cancelled, so closing without saving drops the changes.
    for (TDataSet* d : {static_cast<TDataSet*>(m_vcto.get()), static_cast<TDataSet*>(m_cheques.get())})
        if (d->Active() && d->State() != TDataSetState::dsBrowse)
            d->Cancel();
}

void TPagamentos::Abrir() {
    // Closing before opening makes the queries run again, which is what brings in records
    // registered since the last call.
    for (TDBQuery* q : {m_formaPagto.get(), m_ultimaParcela.get()}) {
        q->Close();
        q->Open();
    }
    for (TDBTable* t : {m_cadForn.get(), m_depto.get(), m_centro.get(), m_plano.get()}) {
        t->Close();
        t->Open();
    }
}

void TPagamentos::PesquisarPagamentos() {
    SQLPagamentos lista, soma;
    // Both statements are written before either query is touched, so a filter that cannot be
    // turned into SQL leaves the list and totals on display as they were.
    try {
        lista = EscreverSQLPagamentos(Filtros, QStringLiteral("lista"));
        soma = EscreverSQLPagamentos(Filtros, QStringLiteral("soma"));
    } catch (const ERUVeException& e) {
        throw EFinanceiro(QStringLiteral("Erro: ") + e.Message());
    }
    // The position is taken before the list is reopened, since it is lost after that.
    const int atual = m_lista->Active() ? m_lista->RecNo() : 0;
    try {
        abrirPag(*m_lista, lista);
        abrirPag(*m_soma, soma);
    } catch (const ERUVeException& e) {
        // The list and its totals go back to what they showed.
        m_con.Rollback();
        const QString mensagem = QStringLiteral("Erro: ") + e.Message();
        try {
            // Before the first successful search there is nothing to go back to. Otherwise the
            // last good pair is run again and the row is restored by position, capped at the rows
            // now found: position 12 in a list that now has 8 becomes 8.
            if (!m_ultimaLista.Texto.isEmpty()) {
                abrirPag(*m_lista, m_ultimaLista);
                abrirPag(*m_soma, m_ultimaSoma);
                if (atual > 0 && !m_lista->IsEmpty())
                    m_lista->SetRecNo(qMin(atual, m_lista->RecordCount()));
            }
        } catch (const ERUVeException&) {
            // A failure while going back is swallowed so that the caller still receives the
            // message of the search that failed first.
            m_con.Rollback();
        }
        throw EFinanceiro(mensagem);
    }
    // Kept only once both queries have opened, so the stored list and totals always belong to the
    // same search.
    m_ultimaLista = lista;
    m_ultimaSoma = soma;
}

QString TPagamentos::ColunaOrigemAtual() const {
    if (!m_lista->Active() || m_lista->IsEmpty())
        return {};
    return colunaDaLinha(*m_lista);
}

int TPagamentos::CodigoOrigemAtual() const {
    const QString c = ColunaOrigemAtual();
    return c.isEmpty() ? 0 : m_lista->FieldByName(c).AsInteger();
}

// Instalment 2 of purchase 15 reads "C15/2", and of stand-alone payment 15 "A15/2". The letter is
// needed because the two kinds have separate codes that may coincide. It reads the list's current
// row, so the list must be on one.
QString TPagamentos::IdentificadorAtual() const {
    const QString c = ColunaOrigemAtual();
    const QString letra = c == QLatin1String("CODCOMPRA")       ? QStringLiteral("C")
                          : c == QLatin1String("CODPAG_AVULSO") ? QStringLiteral("A")
                                                                : QString();
    return letra + QString::number(CodigoOrigemAtual()) + QLatin1Char('/') +
           m_lista->FieldByName(QStringLiteral("PARCELA")).AsString();
}

// A row with no origin also comes out as omPagAvulso, so a caller for whom that matters has to
// test ColunaOrigemAtual first, as Estornar does.
TOrigemMovimento TPagamentos::origemAtual() const {
    return ColunaOrigemAtual() == QLatin1String("CODCOMPRA") ? TOrigemMovimento::omCompra
                                                             : TOrigemMovimento::omPagAvulso;
}

// Loads m_vcto in one of three ways: by stand-alone payment code, else by NF, else, with -1 and an
// empty NF, the list's current row. The first two may bring several instalments, the last at most
// one. A pending edit is cancelled first, so unsaved changes do not survive a call.
void TPagamentos::ConsultaVcto(int codPagAvulso, const QString& nf) {
    if (m_vcto->Active() && m_vcto->State() != TDataSetState::dsBrowse)
        m_vcto->Cancel();
    m_vcto->Close();
    if (codPagAvulso != -1) {
        m_vcto->SQL.SetText(QStringLiteral(
            R"(select * from "VCTOCOMPRA" where "CODPAG_AVULSO" = :codigo order by "PARCELA", "ID_VCTOCOMPRA")"));
        m_vcto->ParamByName(QStringLiteral("codigo")).SetValue(codPagAvulso);
    } else if (!nf.isEmpty()) {
        m_vcto->SQL.SetText(QStringLiteral(
            R"(select * from "VCTOCOMPRA" where "NF" = :codigo order by "CODPAG_AVULSO", "PARCELA", "ID_VCTOCOMPRA")"));
        m_vcto->ParamByName(QStringLiteral("codigo")).SetValue(nf);
    } else {
        // With no usable row in the list the method returns here and m_vcto stays closed, so
        // callers must not count on it being open.
        const QString coluna = ColunaOrigemAtual();
        if (coluna.isEmpty())
            return;
        // The row's own key besides its origin and number: two rows of one number cannot open the wrong one.
        m_vcto->SQL.SetText(
            QStringLiteral(R"(select * from "VCTOCOMPRA" where "ID_VCTOCOMPRA" = :id and )"
                           R"("PARCELA" = :parcela and "CODFORN" = :codForn and "%1" = :codigo)")
                .arg(coluna));
        m_vcto->ParamByName(QStringLiteral("id"))
            .SetValue(m_lista->FieldByName(QStringLiteral("ID_VCTOCOMPRA")).AsInteger());
        m_vcto->ParamByName(QStringLiteral("parcela"))
            .SetValue(m_lista->FieldByName(QStringLiteral("PARCELA")).AsInteger());
        // The list selects the columns of both tables, and each has a CODFORN; the instalment's
        // own is the second, hence the suffix.
        m_vcto->ParamByName(QStringLiteral("codForn"))
            .SetValue(m_lista->FieldByName(QStringLiteral("CODFORN_1")).AsInteger());
        m_vcto->ParamByName(QStringLiteral("codigo")).SetValue(CodigoOrigemAtual());
    }
    // Razao_Cliente is looked up in m_cadForn, so the supplier table has to be open before the
    // detail's rows are read.
    if (!m_cadForn->Active())
        m_cadForn->Open();
    m_vcto->Open();
}

// Takes back the payment of the list's current row: the columns are reset to the open state and
// stamped with the user and the database's time. Without a current row it returns false; a row
// lacking an origin or a positive number throws, since the reversal is identified by both. It does
// not refresh the list, which shows the old values until the next search.
bool TPagamentos::Estornar(const QString& usuario) {
    if (!m_lista->Active() || m_lista->IsEmpty())
        return false;
    const int id = m_lista->FieldByName(QStringLiteral("ID_VCTOCOMPRA")).AsInteger();
    const int codigo = CodigoOrigemAtual();
    const int parcela = m_lista->FieldByName(QStringLiteral("PARCELA")).AsInteger();
    if (ColunaOrigemAtual().isEmpty() || parcela <= 0)
        throw EFinanceiro(
            QStringLiteral("A parcela selecionada não tem origem nem número; o estorno não foi feito."));
    const TOrigemMovimento origem = origemAtual();
    // The detail may hold the very row about to change, so it is let go of before the update.
    FecharDetalhe();
    // A discount of exactly 2.90 stays; any other goes.
    return ReabrirParcelaPaga(
        m_con, QStringLiteral("VCTOCOMPRA"), QStringLiteral("ID_VCTOCOMPRA"), id,
        QStringLiteral(
            R"("NP" = 0, "DATAPAGTO" = null, "VALORPARCIAL" = null, "PAGTOEFETIVADO" = 'N', )"
            R"("VALORPAGO" = 0, "VALORPAGOPARCIAL" = 0, "VALORPAGOATUAL" = 0, )"
            R"("DESC_VALOR" = case when "DESC_VALOR" = 2.90 then 2.90 else 0 end, "VALOR_ACRES" = 0, )"
            R"("VL_DINHEIRO" = null, "VL_CHEQUE" = null, "VL_CARTAO_DEBITO" = null, )"
            R"("VL_CARTAO_CREDITO" = null, "OPERADOR" = :operador, "DATA_OPERADOR" = localtimestamp)"),
        {{QStringLiteral("operador"), usuario}}, origem, codigo, parcela);
}

void TPagamentos::CarregarDetalhe() {
    ConsultaVcto();
    // Closed before the origin is tested, so a row without one does not go on showing the previous
    // row's cheques.
    m_cheques->Close();
    const QString coluna = ColunaOrigemAtual();
    if (coluna.isEmpty())
        return;
    // The cheques issued for the instalment: a customer's cheque passed on, or one of the company's
    // accounts (customer -1) with its holder.
    m_cheques->SQL.SetText(
        QStringLiteral(
            R"(select ch.*, c."NOME", c."RAZAOSOC", b."NOMEBANCO", cc."TITULAR" as "NomeEmpresa", )"
            R"(f."RAZAOSOC" as "Fornecedor" from "CHCONTPAGARCLIENTE" ch )"
            R"(left outer join "CADCLI" c on ch."CODCLI" > 0 and c."CODCLI" = ch."CODCLI" )"
            R"(left outer join "CADCC" cc on ch."CODCLI" = -1 and cc."CODCC" = ch."CODEMPRESA" )"
            R"(left outer join "CADBANCO" b on b."CODBACEN" = ch."NUMBANCO" )"
            R"(left outer join "CADFORN" f on f."CODFORN" = ch."CODFORN" )"
            R"(where ch."PARCELA" = :parcela and ch."%1" = :codigo order by ch."CODCHCONTPAGARCLIENTE")")
            .arg(coluna));
    // Cheques are matched by origin code and instalment number, not by ID_VCTOCOMPRA. The joins
    // are outer ones, so a cheque whose bank, holder or supplier is not registered is still
    // listed, with those names null.
    m_cheques->ParamByName(QStringLiteral("parcela"))
        .SetValue(m_lista->FieldByName(QStringLiteral("PARCELA")).AsInteger());
    m_cheques->ParamByName(QStringLiteral("codigo")).SetValue(CodigoOrigemAtual());
    m_cheques->Open();
}

// Works on what ConsultaVcto or CarregarDetalhe loaded; with no row there, the call does nothing.
void TPagamentos::AlterarDetalhe() {
    if (m_vcto->Active() && !m_vcto->IsEmpty())
        m_vcto->Edit();
}

void TPagamentos::SalvarDetalhe(const QString& usuario) {
    SalvarParcelaEditada(m_con, *m_vcto, usuario);
}

void TPagamentos::FecharDetalhe() {
    FecharParcelaDetalhe(*m_vcto, *m_cheques);
}

int TPagamentos::QtdeCheques() {
    const QString coluna = ColunaOrigemAtual();
    if (coluna.isEmpty())
        return 0;
    const int n =
        ContarChequesDaParcela(m_con, QStringLiteral("CHCONTPAGARCLIENTE"), coluna, CodigoOrigemAtual(),
                               m_lista->FieldByName(QStringLiteral("PARCELA")).AsInteger());
    // The count only reads, so its transaction is ended by a rollback. That also discards whatever
    // else is uncommitted on this connection, so do not call this in the middle of a change.
    m_con.Rollback();
    return n;
}

// A bookmark taken before a new search may no longer exist. Throwing stops the work there, where
// going on would use whichever row happened to be current.
void TPagamentos::MoverPara(int bookmark) {
    if (!m_lista->GotoBookmark(bookmark))
        throw EFinanceiro(QStringLiteral("A seleção não está mais na lista; pesquise novamente."));
}

// Writes one receipt per selected row into a single text. It moves the list as it goes and leaves
// it on the last row selected, with m_vcto loaded for that row.
QString TPagamentos::MontarRecibo(const QList<int>& selecao, const EmpresaRecibo& e, const QDateTime& agora) {
    QString t;
    for (int b : selecao) {
        MoverPara(b);
        // The instalment is read again from the database, so the receipt carries the stored
        // amounts and not those of the last search; a row no longer found is skipped.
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
        // Currency() is zero, so the amount paid and the note are printed only when something was
        // paid.
        if (ValorDoCampo(v, "VALORPAGOATUAL") > Currency())
            t += QStringLiteral("</fn><n>VALOR PAGO  ") + TextoMoeda(ValorDoCampo(v, "VALORPAGOATUAL")) +
                 QStringLiteral("\nObs: ") + TextoDoCampo(v, "OBS") + QLatin1Char('\n');
        t += QStringLiteral("Cliente: ") + TextoDoCampo(v, "Razao_Cliente") + RodapeRecibo(SiteFabricante) +
             QLatin1Char('\n');
    }
    return t;
}

QString TPagamentos::MontarExtrato(const QList<int>& selecao, const EmpresaRecibo& e,
                                   const QDateTime& agora) {
    // Read before the loop moves the list, so the heading names the supplier of the row that was
    // current at the call.
    const QString fornecedor =
        m_lista->Active() && !m_lista->IsEmpty() ? TextoDoCampo(*m_lista, "RAZAOSOC") : QString();
    QString linhas;
    // A row of 100.00 with 30.00 paid, a 5.00 discount and 2.00 added puts 100 - 30 - 5 + 2 =
    // 67.00 into aPagar and 30.00 into pago.
    Currency aPagar, pago;
    for (int b : selecao) {
        MoverPara(b);
        // Unlike the receipt, the statement uses the list's own values, so it agrees with the
        // search it was printed from.
        const Currency valor = ValorDoCampo(*m_lista, "VALOR"),
                       valorPago = ValorDoCampo(*m_lista, "VALORPAGO");
        linhas += QStringLiteral("</fn>") + IdentificadorAtual() + QStringLiteral("  ") +
                  DiaOuVazio(m_lista->FieldByName(QStringLiteral("VCTO")).AsDateTime()) +
                  QStringLiteral("  ") + DuasCasas(valor) + QStringLiteral("  ") + DuasCasas(valorPago) +
                  QLatin1Char('\n');
        // The totals of the printed rows, as the search's totals add them up.
        aPagar +=
            valor - valorPago - ValorDoCampo(*m_lista, "DESC_VALOR") + ValorDoCampo(*m_lista, "VALOR_ACRES");
        pago += valorPago;
    }
    return CabecalhoExtrato(e, agora) +
           QStringLiteral("\n\n</fn></ce><n><e>EXTRATO DE PAGAMENTOS\n</fn></ae><n>Cliente: ") + fornecedor +
           QStringLiteral("\n\nID        VCTO      VALOR   VALOR PAGO\n") + linhas +
           QStringLiteral("</fn><n>Total a Pagar: ") + TextoMoeda(aPagar) + QStringLiteral("\nTotal Pago: ") +
           TextoMoeda(pago) +
           QStringLiteral(
               "\n\n\n</fn></ce>__________________________________________________\nAssinatura do Atendente\n"
               "</fn>Desenvolvido por: ") +
           SiteFabricante + QLatin1Char('\n');
}

void TPagamentos::ImprimirRecibos(TRUVePosPrinter& impressora, const QList<int>& selecao,
                                  const EmpresaRecibo& e, const QDateTime& agora) {
    // The whole text is built before the printing call starts, so a bookmark that is gone throws
    // with nothing printed.
    ImprimirNaoFiscal(impressora, *m_dm.Ini, MontarRecibo(selecao, e, agora));
}

void TPagamentos::ImprimirExtratoPagamentos(TRUVePosPrinter& impressora, const QList<int>& selecao,
                                            const EmpresaRecibo& e, const QDateTime& agora) {
    // With nothing selected the statement still has its heading, signature line and zero totals,
    // whereas the receipt text is then empty.
    ImprimirNaoFiscal(impressora, *m_dm.Ini, MontarExtrato(selecao, e, agora));
}

} // namespace talvex::finance
