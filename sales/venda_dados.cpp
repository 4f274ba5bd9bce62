/*
 * Keeps one sale open for viewing or editing over a database session of its own, so an edit's
 * transaction and lock never mix with the rest of the program. A sale is loaded as a header row
 * plus items, instalments and referenced keys, and the lines are always reopened for the header's
 * code. Editing starts by inclusion or alteration, which open a transaction that lasts until the
 * edit is saved or cancelled. Altering and deleting first take an advisory lock on the sale, then
 * read it again. Outside an edit, reads are closed with a rollback so that the session does not
 * sit in an open transaction.
 */
#include "sales/venda_dados.h"

#include "data/colunas_cliente.h"
#include "data/conexao_paralela.h"
#include "data/dao_su.h"
#include "data/utils.h"
#include "finance/movimentos.h"
#include "platform/base/currency.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "sales/venda_numeros.h"
#include "sales/venda_parcelas.h"
#include "sales/venda_salvar.h"

#include <QUuid>
#include <limits>

namespace talvex::sales {

namespace {
const QString kTitulo = QStringLiteral("Saídas");
// Stands for "no start date": VinculaCodVenda compares the text with it and treats it like an
// empty one.
const QString kSemData = QStringLiteral("01/01/0001");
// The first key of the advisory locks of sale edits (the second is the sale's code).
constexpr int kClasseTravaVenda = 0x56454E44; // "VEND"

// Keeps the digits in their order and drops the rest: "1.234-5" gives "12345", and text without
// digits gives an empty string.
QString digitos(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

// Replaces whatever the query held with a new result set. The keys of params are the parameter
// names without the colon, and each must occur in the SQL text.
void abrir(TDBQuery& q, const QString& sql, const QVariantMap& params = {}) {
    q.Close();
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// A "128" is a cancellation batch the authority processed whose query has not yet stored the outcome: the
// document is still authorised until that query says otherwise.
bool statusFiscal(const QString& status) {
    // The codes are compared as trimmed text, so an empty status counts as not authorised.
    static const QStringList autorizados{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("150"),
                                         QStringLiteral("155"), QStringLiteral("128")};
    return autorizados.contains(status.trimmed());
}
} // namespace

// The order matters: the queries need the connected session, the hooks need the queries, and the
// first VinculaCodVenda needs the server's date to choose the day's sales.
VendaDados::VendaDados(const FonteVenda& fonte, const SessaoVenda& sessao)
    : m_fonte(fonte), m_sessao(sessao) {
    // The source must bring a connection; it is dereferenced here without a test.
    const TDBConnection& base = *fonte.ZConnectionDB;
    m_conexao = talvex::data::SessaoPropria(base, QStringLiteral("venda-"));
    m_conexao->Connect();
    // A session that names no user takes the login of the base connection; the user's stock
    // location, vendor and privileges are looked up by this name.
    if (m_sessao.Usuario.isEmpty())
        m_sessao.Usuario = base.User;

    // All the queries share the one connection, so what any of them writes during an edit is
    // undone by the same rollback.
    for (auto* q : {&m_vendas, &m_itens, &m_vcto, &m_refChave, &m_vendedores, &m_clientes, &m_produtos,
                    &m_produtosDescricao, &m_consulta, &m_escrita, &m_ncm})
        *q = std::make_unique<TDBQuery>(m_conexao.get());
    m_fonteVendas = std::make_unique<TDataSource>(m_vendas.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
    m_fonteVendedores = std::make_unique<TDataSource>(m_vendedores.get());
    m_fonteProdutos = std::make_unique<TDataSource>(m_produtosDescricao.get());
    // Every post of an item, from this class or from a repricing of the items, runs the item's rules and
    // forms the header's totals again.
    m_itens->BeforePost = [this](TDataSet&) {
        // An item without a product is stopped by an abort before its rules run, so it neither
        // reaches the table nor changes the totals.
        if (m_itens->FieldByName(QStringLiteral("CODPROD")).AsInteger() <= 0)
            throw EAbort();
        antesDePostarItem();
    };
    m_itens->AfterPost = [this](TDataSet&) { AtualizaTotalizadores(); };
    // Instalments posted by any route pass through this hook too, including those SairCliente
    // rewrites for a changed customer.
    m_vcto->BeforePost = [this](TDataSet&) { AntesDePostarParcela(*this); };
    // The product object works over this same session, which puts the stock moves of Excluir
    // inside its transaction.
    m_produto = std::make_unique<TModeloDAOProduto>(
        talvex::registers::ConsultasProduto::sobre(*m_conexao, *m_escrita));

    lerConfig();
    LerDataServidor();
    VendedorAtivo();
    VinculaCodVenda(0, false, kSemData);
    m_conexao->Rollback();
}

// The rollback comes before the unlock, so nobody can take the sale while unsaved changes are
// pending. Nothing may leave a destructor as an exception, hence the catch around both steps.
VendaDados::~VendaDados() {
    try {
        if (m_conexao->InTransaction())
            m_conexao->Rollback();
        liberarEdicao();
    } catch (...) { // the session may already be gone; the server drops its locks with it
    }
}

// Reads the company's switches into Config from its CADEMP row, or from the row with the lowest
// code when the session's company is not found.
void VendaDados::lerConfig() {
    abrir(*m_consulta, QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = :cod)"),
          {{QStringLiteral("cod"), m_sessao.CodEmpresa}});
    if (m_consulta->IsEmpty())
        abrir(*m_consulta, QStringLiteral(R"(select * from "CADEMP" order by "CODEMP" limit 1)"));
    // A column the table lacks and a null both read as false, so each switch is off unless it is
    // stored as true.
    const auto flag = [&](const char* nome) {
        const TField* f = m_consulta->FindField(QString::fromLatin1(nome));
        return f && !f->IsNull() && f->AsBoolean();
    };
    const auto texto = [&](const char* nome) {
        const TField* f = m_consulta->FindField(QString::fromLatin1(nome));
        return f ? f->AsString().trimmed() : QString();
    };
    Config.SemClientePadrao = flag("SAIDA_SEM_CLIENTE_PADRAO");
    Config.SemAvisoAtraso = flag("SAIDA_SEM_AVISO_ATRASO");
    Config.LiberarAlteracao = flag("SAIDA_LIBERAR_ALTERACAO");
    Config.AvisoEstoque = flag("SAIDA_AVISO_ESTOQUE");
    Config.BuscaPorRefFornecedor = flag("BUSCA_POR_REF_FORNECEDOR");
    Config.EstoquePorLocalidade = flag("ESTOQUE_POR_LOCALIDADE_USUARIO");
    Config.OcultarLogo = flag("SAIDA_OCULTAR_LOGO");
    Config.OcultarValorVistaPrazo = flag("SAIDA_OCULTAR_VALOR_VISTA_PRAZO");
    Config.ExibirComposicao = flag("SAIDA_EXIBIR_COMPOSICAO");
    Config.ComprovanteA4 = flag("SAIDA_COMPROVANTE_A4");
    // The company's tax number comes from the column CPF. It later forms the settings key for the
    // tax regime and is stored as NOME_EMPRESA in new sales.
    Config.CNPJ = texto("CPF");
    Config.ValorVistaPrazo = texto("VALOR_VISTA_PRAZO");
    // Only a session that came without a company adopts the code of the row found.
    if (m_sessao.CodEmpresa == 0 && !m_consulta->IsEmpty())
        m_sessao.CodEmpresa = m_consulta->FieldByName(QStringLiteral("CODEMP")).AsInteger();
    // The state is taken from the company row and, when blank there, from the company's city.
    QString uf = texto("UF");
    if (uf.isEmpty() && m_consulta->FindField(QStringLiteral("CODCIDADE"))) {
        const int cidade = m_consulta->FieldByName(QStringLiteral("CODCIDADE")).AsInteger();
        uf = m_conexao
                 ->ExecSQLScalar(QStringLiteral(R"(select "UF" from "CADCIDADE" where "CODCIDADE" = :c)"),
                                 {{QStringLiteral("c"), cidade}})
                 .toString()
                 .trimmed();
    }
    Config.UF = uf;
    m_consulta->Close();
    // The settings key ends in the digits of the company's tax number. Only a stored 0 turns the
    // flag on; a missing key reads as -1 and leaves it off.
    if (m_fonte.Ini)
        Config.SimplesNacional =
            m_fonte.Ini->ReadInteger(QStringLiteral("CRT"),
                                     QStringLiteral("Tributacao_") + digitos(Config.CNPJ), -1) == 0;

    // The logged user's stock location, when the company moves stock per user.
    if (Config.EstoquePorLocalidade) {
        const QVariant local = m_conexao->ExecSQLScalar(
            QStringLiteral(R"(select "ID_ESTOQUE_LOCALIDADE" from "CADUSER" where "NOME_USUARIO" = :u)"),
            {{QStringLiteral("u"), m_sessao.Usuario}});
        // A user with no location, or with 0, leaves the per-location stock flag untouched, and
        // the stock calls then receive it as it stood.
        if (!local.isNull() && local.toInt() > 0) {
            m_idEstoqueLocalidade = local.toInt();
            m_estoqueLocalidade = true;
        }
    }
}

// Takes the database server's clock, so that all workstations agree on the day. The workstation's
// own clock serves only when the server gives back null. The value is kept for VinculaCodVenda.
QDateTime VendaDados::LerDataServidor() {
    const QVariant agora = m_conexao->ExecSQLScalar(QStringLiteral("SELECT CURRENT_TIMESTAMP as dataAtual"));
    m_dataAtual = agora.isNull() ? QDateTime::currentDateTime() : agora.toDateTime();
    return m_dataAtual;
}

// Gives 0 when no sale is open. The insert state is tested apart because a row being appended
// already has its code while the result set may still count as empty.
int VendaDados::CodVenda() const {
    return (m_vendas->Active() && !m_vendas->IsEmpty()) || m_vendas->State() == TDataSetState::dsInsert
               ? m_vendas->FieldByName(QStringLiteral("CODVENDA")).AsInteger()
               : 0;
}

// An edit offers only active vendors; outside one, all are listed, so an old sale can still show a
// vendor made inactive since. It depends on m_editando and so has to run again after that flag
// changes.
void VendaDados::VendedorAtivo() {
    abrir(*m_vendedores, QStringLiteral(R"(select * from "CADVEND")") +
                             (m_editando ? QStringLiteral(R"( where "INATIVO" = false)") : QString()) +
                             QStringLiteral(R"( order by "NOME")"));
}

// Chooses what the header query shows, then opens the lines of the row it ends on. A start date
// lists everything from that day on; code 0 or a navigator click lists the current day; any other
// code opens that sale alone. So (57, false, no date) shows only sale 57, while (57, true, no
// date) lists the day and looks for 57 in it. During an edit the header is left alone and only the
// lines are reopened.
void VendaDados::VinculaCodVenda(int codVenda, bool clickDBNavigator, const QString& dataInicio) {
    if (!m_editando) {
        const bool comInicio = dataInicio != kSemData && !dataInicio.trimmed().isEmpty();
        if (codVenda == 0 || clickDBNavigator || comInicio) {
            // The date is read as day/month/year first and as an ISO date second; text that fits
            // neither ends in the current day's list.
            QDate inicio =
                comInicio ? QDate::fromString(dataInicio.trimmed(), QStringLiteral("dd/MM/yyyy")) : QDate();
            if (comInicio && !inicio.isValid())
                inicio = QDate::fromString(dataInicio.trimmed(), Qt::ISODate);
            if (comInicio && inicio.isValid())
                abrir(*m_vendas,
                      QStringLiteral(R"(select * from "VENDAS" where "VENDAS"."DATA" >= :dataInicio )"
                                     R"(order by "VENDAS"."CODVENDA")"),
                      {{QStringLiteral("dataInicio"), QDateTime(inicio, QTime(0, 0))}});
            else {
                // The column holds the time of day too: the day is the range up to the next midnight.
                const QDate dia = m_dataAtual.isValid() ? m_dataAtual.date() : QDate::currentDate();
                abrir(*m_vendas,
                      QStringLiteral(R"(select * from "VENDAS" where "VENDAS"."DATA" >= :dataAtual and )"
                                     R"("VENDAS"."DATA" < :diaSeguinte order by "VENDAS"."CODVENDA")"),
                      {{QStringLiteral("dataAtual"), QDateTime(dia, QTime(0, 0))},
                       {QStringLiteral("diaSeguinte"), QDateTime(dia.addDays(1), QTime(0, 0))}});
            }
        } else {
            abrir(*m_vendas,
                  QStringLiteral(R"(select * from "VENDAS" where "VENDAS"."CODVENDA" = :codVenda)"),
                  {{QStringLiteral("codVenda"), codVenda}});
        }
        if (!m_vendas->IsEmpty()) {
            if (clickDBNavigator || codVenda > 0)
                m_vendas->Locate(QStringLiteral("CODVENDA"), codVenda);
            // The code is taken again from the row the cursor stands on, because the one asked for
            // may not be in the list; otherwise the lines shown could belong to another sale than
            // the header.
            codVenda = m_vendas->FieldByName(QStringLiteral("CODVENDA")).AsInteger();
        }
    }
    abrirItens(codVenda);
}

// The three queries always move together, so items, instalments and referenced keys belong to the
// same sale. Reopening them drops any line not yet posted.
void VendaDados::abrirItens(int codVenda) {
    abrir(*m_itens,
          QStringLiteral(R"(select * from "ITEMVENDA" where "CODVENDA" = :codvenda order by "ID_ITEMVENDA")"),
          {{QStringLiteral("codvenda"), codVenda}});
    abrir(*m_vcto,
          QStringLiteral(R"(select * from "VCTOVENDA" where "CODVENDA" = :codvenda order by "PARCELA")"),
          {{QStringLiteral("codvenda"), codVenda}});
    abrir(*m_refChave,
          QStringLiteral(R"(select * from "REF_CHAVE_NFE" where "CODVENDA" = :codvenda order by "ID")"),
          {{QStringLiteral("codvenda"), codVenda}});
}

// Starts a new sale: takes a code, appends a header with its defaults and posts it inside the
// edit's transaction. Does nothing while another edit is open.
void VendaDados::Incluir() {
    if (m_editando)
        return;
    m_conexao->StartTransaction();
    // nextval is not undone by a rollback: an abandoned sale leaves its code unused, never given twice.
    const int codigo = int(m_conexao->NextSequenceValue(QStringLiteral("saidas_sequence")));
    // No row has this code yet; the query only gives the dataset the columns of VENDAS to append
    // to.
    abrir(*m_vendas, QStringLiteral(R"(select * from "VENDAS" where "VENDAS"."CODVENDA" = :codVenda)"),
          {{QStringLiteral("codVenda"), codigo}});
    m_vendas->Append();
    TDBQuery& v = *m_vendas;
    const auto campo = [&](const char* nome) -> TField& { return v.FieldByName(QString::fromLatin1(nome)); };
    campo("CODVENDA").SetAsInteger(codigo);
    // Set before VendedorAtivo and the later steps, which behave differently during an edit.
    m_editando = true;
    m_incluindo = true;
    abrirItens(codigo);
    descricao_filtro.clear();
    n_item = 0;
    // A new sale has moved no stock so far, so there is nothing to give back when it is saved.
    m_originais.clear();

    const QDateTime agora = LerDataServidor();
    campo("DATA").SetAsDateTime(agora);
    campo("DATANF").SetAsDateTime(agora);
    campo("AV").SetAsInteger(0);
    campo("AP").SetAsInteger(0);
    campo("DESCVALOR").SetAsFloat(0);
    campo("NUMCFOP").SetAsString(QStringLiteral("5.102"));
    campo("ENTRADA_SAIDA").SetAsString(QStringLiteral("Saída"));
    campo("FINALIDADE_NFE").SetAsString(QStringLiteral("Normal"));
    campo("IND_FINAL").SetAsString(QStringLiteral("Consumidor Final"));
    // Only the exact text "Valor Vista" selects the cash price; any other setting, an empty one
    // included, gives "Valor Prazo".
    campo("VALOR_VISTA_PRAZO")
        .SetAsString(Config.ValorVistaPrazo == QLatin1String("Valor Vista") ? QStringLiteral("Valor Vista")
                                                                            : QStringLiteral("Valor Prazo"));
    campo("FRETECONTA").SetAsString(QStringLiteral("1- EMITENTE"));
    campo("ESTOQUE_NF_GRUPO").SetAsBoolean(false);
    campo("SOMENTE_NF").SetAsBoolean(false);
    campo("SAIDA_GRUPO").SetAsBoolean(false);
    campo("IND_PRES").SetAsString(QStringLiteral("1 - Operação presencial"));
    campo("IND_INTERMED").SetAsString(QStringLiteral("0 - Sem Operação"));
    // Holds the company's tax number, not its name; Pesquisar filters on it with the values
    // Emitentes lists.
    campo("NOME_EMPRESA").SetAsString(Config.CNPJ);
    VendedorAtivo();

    const QVariant vendedor = m_conexao->ExecSQLScalar(
        QStringLiteral(R"(select "CODVEND" from "CADUSER" where "NOME_USUARIO" = :u and "CODVEND" > 0)"),
        {{QStringLiteral("u"), m_sessao.Usuario}});
    // A user without a vendor above 0 leaves the field unset for the operator to fill.
    if (!vendedor.isNull())
        campo("CODVEND").SetAsInteger(vendedor.toInt());
    if (!Config.SemClientePadrao) {
        // If several customers carry this name, the one with the lowest code is the default; if
        // none does, the sale starts without a customer.
        const QVariant consumidor = m_conexao->ExecSQLScalar(
            QStringLiteral(R"(select "CODCLI" from "CADCLI" where "NOME" = 'CONSUMIDOR FINAL' )"
                           R"(order by "CODCLI" limit 1)"));
        if (!consumidor.isNull())
            campo("CODCLI").SetAsInteger(consumidor.toInt());
    }
    // The row exists in the edit's transaction from here on, so that the items and totals refer to it.
    m_vendas->Post();
    // The header goes straight back to the edit state for the operator's typing. The posted row is
    // still uncommitted, so cancelling removes it along with its lines.
    m_vendas->Edit();
}

// Tells from the loaded header whether an NF-e or a CF-e is registered. Alterar only asks for
// confirmation on a yes, while Excluir refuses.
bool VendaDados::PossuiDocumentoFiscal() const {
    const TDBQuery& v = *m_vendas;
    if (!v.Active() || v.IsEmpty())
        return false;
    if (statusFiscal(v.FieldByName(QStringLiteral("STATUS_COD_ENV")).AsString()))
        return true;
    const TField& cfe = v.FieldByName(QStringLiteral("C_STAT_CFE"));
    // 6000 is tested apart because it is not in the list statusFiscal shares between both
    // documents. A null CF-e status means no CF-e.
    return !cfe.IsNull() && (cfe.AsInteger() == 6000 || statusFiscal(QString::number(cfe.AsInteger())));
}

// Decides whether the user may change a stored sale. It ends with a rollback, so it must run
// before the edit's transaction starts, as it does in Alterar and Excluir.
bool VendaDados::liberado() {
    // The comparison gives 0 on a match, so any group other than "user", in whatever case, passes
    // at once; "User" goes on to the privilege check.
    if (!Config.LiberarAlteracao ||
        m_sessao.Grupo.trimmed().compare(QLatin1String("user"), Qt::CaseInsensitive))
        return true;
    TModeloDAOSU su(m_consulta.get());
    // The role of a login is its name in lower case.
    su.ConsultarPrivilegios(QStringLiteral("VENDAS"), m_sessao.Usuario.trimmed().toLower(),
                            QStringLiteral("UPDATE"));
    // Only a grant the user holds lets the edit through; no grant at all asks the administrator as "NO" does.
    bool concedido = false;
    for (m_consulta->First(); !m_consulta->Eof(); m_consulta->Next())
        concedido = concedido || m_consulta->Fields(0).AsString().trimmed().toUpper() == QLatin1String("YES");
    m_consulta->Close();
    m_conexao->Rollback();
    if (concedido)
        return true;
    // Without a callback, or when it gives false, the change is refused with the message below.
    if (OnLiberarAdmin && OnLiberarAdmin())
        return true;
    MessageDlg(QStringLiteral("Usuário ou senha inválido!"), mtWarning, {mbOK}, 0);
    return false;
}

// Takes the lock of one sale for this screen, without waiting: if another session holds it, the
// operator is told at once and false comes back.
bool VendaDados::travarEdicao(int codVenda) {
    // The lock lives with the session, which stays this screen's while it is held.
    m_conexao->PinSession();
    // This kind of lock belongs to the session, not to the transaction, so it survives the
    // rollbacks and commits that follow and has to be released explicitly.
    const bool obtida = m_conexao
                            ->ExecSQLScalar(QStringLiteral("select pg_try_advisory_lock(:classe, :cod)"),
                                            {{QStringLiteral("classe"), kClasseTravaVenda},
                                             {QStringLiteral("cod"), codVenda}})
                            .toBool();
    if (!obtida) {
        m_conexao->Rollback();
        m_conexao->UnpinSession();
        MessageDlg(QStringLiteral("Saída em edição em outra estação!"), mtWarning, {mbOK}, 0);
        return false;
    }
    // The code held here is what liberarEdicao unlocks; 0 means no lock is held.
    m_travada = codVenda;
    return true;
}

// May be called more than once: without a lock it returns at once, which lets the destructor call
// it whatever happened before.
void VendaDados::liberarEdicao() {
    if (m_travada == 0)
        return;
    const int cod = m_travada;
    // Cleared before the statement runs, so a failure there does not lead to a second unlock
    // later.
    m_travada = 0;
    // The unlock must run on the session that took the lock, hence before the unpin. A lost
    // connection needs none, as the server frees a session's locks when it ends.
    if (m_conexao->Connected() && !m_conexao->TransactionLost())
        m_conexao->ExecSQLScalar(
            QStringLiteral("select pg_advisory_unlock(:classe, :cod)"),
            {{QStringLiteral("classe"), kClasseTravaVenda}, {QStringLiteral("cod"), cod}});
    m_conexao->UnpinSession();
}

// Opens the selected sale for editing. The questions and the privilege check come before the lock,
// so a refusal leaves nothing to release; the row is read again only after the lock, when no other
// edit can change it.
bool VendaDados::Alterar() {
    if (m_editando || m_vendas->IsEmpty())
        return false;
    if (PossuiDocumentoFiscal() &&
        MessageDlg(QStringLiteral("Saída possui NFe/CFe registrado.\rAlterar mesmo assim?"), mtConfirmation,
                   mbYesNo, 0) != mrYes)
        return false;
    if (!liberado())
        return false;
    const int cod = CodVenda();
    if (!travarEdicao(cod))
        return false;
    // Closes the transaction left by the earlier reads so that the edit starts in a fresh one; the
    // lock stays with the session.
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    // The header as it is now (another station may have changed it since the list was read).
    abrir(*m_vendas, QStringLiteral(R"(select * from "VENDAS" where "VENDAS"."CODVENDA" = :codVenda)"),
          {{QStringLiteral("codVenda"), cod}});
    // Another station may have deleted the sale between the listing and the lock. The lock is then
    // given back before the message waits for the operator.
    if (m_vendas->IsEmpty()) {
        m_conexao->Rollback();
        liberarEdicao();
        MessageDlg(QStringLiteral("Saída não encontrada!"), mtWarning, {mbOK}, 0);
        return false;
    }
    m_vendas->Edit();
    m_editando = true;
    m_incluindo = false;
    abrirItens(cod);
    descricao_filtro.clear();
    m_vendas->FieldByName(QStringLiteral("AV")).SetAsInteger(0);
    m_vendas->FieldByName(QStringLiteral("AP")).SetAsInteger(0);
    // The counter resumes from the N_ITEM of the last item in ID_ITEMVENDA order; a sale without
    // items starts at 0.
    n_item = 0;
    if (!m_itens->IsEmpty()) {
        m_itens->Last();
        n_item = m_itens->FieldByName(QStringLiteral("N_ITEM")).AsInteger();
    }
    VendedorAtivo();
    // What the stock has to give back; it is applied with the save's own moves, so no product row is
    // locked while the operator types.
    m_originais.clear();
    // Kept from the stored header, because the operator may change the direction during the edit
    // while the stock to undo is still that of the original.
    m_entradaOriginal = m_vendas->FieldByName(QStringLiteral("ENTRADA_SAIDA")).AsString().trimmed() ==
                        QLatin1String("Entrada");
    // Either flag means the stored sale moved no stock, so there is none to give back.
    m_semEstoqueOriginal = m_vendas->FieldByName(QStringLiteral("ESTOQUE_NF_GRUPO")).AsBoolean() ||
                           m_vendas->FieldByName(QStringLiteral("SOMENTE_NF")).AsBoolean();
    // The quantities are copied as text, which keeps the database's decimals exact. Edits to the
    // items no longer reach this copy.
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next())
        m_originais.append({m_itens->FieldByName(QStringLiteral("CODPROD")).AsInteger(),
                            m_itens->FieldByName(QStringLiteral("ITEMVEN_QTDE")).AsString(),
                            m_itens->FieldByName(QStringLiteral("TIPO_VENDA")).AsString().trimmed()});
    m_itens->First();
    return true;
}

// Builds one line of a product's stock history. The action brings its own spaces: for user
// "caixa1", sale 57 and quantity "3", the part after date and time reads "caixa1 EXCLUSÃO - SAIDA:
// 57 QTDE: 3 DEVOLUÇÃO". The date and time come from the workstation.
QString VendaDados::historico(const QString& acao, const QString& qtde, const QString& tipo) const {
    const TFormatSettings& f = TFormatSettings::Brazil();
    const QDateTime agora = QDateTime::currentDateTime();
    return DateToStr(agora.date(), f) + QLatin1Char(' ') + TimeToStr(agora.time(), f) + QLatin1Char(' ') +
           m_sessao.Usuario + acao + QString::number(CodVenda()) + QStringLiteral(" QTDE: ") + qtde +
           QLatin1Char(' ') + tipo;
}

// Deletes the selected sale together with its stock and financial effects. All refusals come
// before the lock; the changes then share one transaction, so a failure leaves the sale whole.
bool VendaDados::Excluir() {
    if (m_editando || m_vendas->IsEmpty())
        return false;
    if (PossuiDocumentoFiscal()) {
        MessageDlg(QStringLiteral("Saída possui NFe/CFe registrado. Operação não permitida!"), mtWarning,
                   {mbOK}, 0);
        return false;
    }
    // The schema's rule, which also guards the deletion itself: a note that stands at the authority, or may,
    // keeps its sale (and its number is never given again).
    const QVariant motivo = m_conexao->ExecSQLScalar(
        QStringLiteral(R"(select talvex_motivo_exclusao_venda(v) from "VENDAS" v where v."CODVENDA" = :c)"),
        {{QStringLiteral("c"), CodVenda()}});
    m_conexao->Rollback();
    // Null is the permission to go on; anything else is the reason, shown as it comes.
    if (!motivo.isNull() && motivo.isValid()) {
        MessageDlg(motivo.toString(), mtWarning, {mbOK}, 0);
        return false;
    }
    if (!liberado())
        return false;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir esta venda?"), mtConfirmation, mbYesNo,
                   0) != mrYes)
        return false;
    const int cod = CodVenda();
    if (!travarEdicao(cod))
        return false;
    try {
        m_conexao->Rollback();
        m_conexao->StartTransaction();
        // Read again under the lock, so the stock given back matches the items as stored now, not
        // as listed earlier.
        abrir(*m_vendas, QStringLiteral(R"(select * from "VENDAS" where "VENDAS"."CODVENDA" = :codVenda)"),
              {{QStringLiteral("codVenda"), cod}});
        abrirItens(cod);
        if (!m_vendas->IsEmpty()) {
            m_entradaOriginal = m_vendas->FieldByName(QStringLiteral("ENTRADA_SAIDA")).AsString().trimmed() ==
                                QLatin1String("Entrada");
            m_semEstoqueOriginal = m_vendas->FieldByName(QStringLiteral("ESTOQUE_NF_GRUPO")).AsBoolean() ||
                                   m_vendas->FieldByName(QStringLiteral("SOMENTE_NF")).AsBoolean();
            if (!m_semEstoqueOriginal)
                for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
                    const int prod = m_itens->FieldByName(QStringLiteral("CODPROD")).AsInteger();
                    // Items without a product and products whose stock is not controlled have
                    // nothing to undo.
                    if (prod <= 0 || !m_produto->ControlarEstoque(prod))
                        continue;
                    const QString qtde = m_itens->FieldByName(QStringLiteral("ITEMVEN_QTDE")).AsString();
                    const QString tipo =
                        m_itens->FieldByName(QStringLiteral("TIPO_VENDA")).AsString().trimmed();
                    // True when the stored item added to the stock, which deletion must then
                    // subtract. An ordinary exit of 3 gives 3 back to the stock; an item of type
                    // "DEVOLUÇÃO", or any item of an entry, takes its 3 out.
                    const bool entra = m_entradaOriginal || tipo == QStringLiteral("DEVOLUÇÃO");
                    m_produto->AtualizarEstoque(prod, Decimal::fromVariant(qtde).toDouble(), 0,
                                                entra ? TTipoOperacao::opSubtrai : TTipoOperacao::opSoma,
                                                TOrigemOperacao::orEntradaOuSaida, m_estoqueLocalidade,
                                                m_idEstoqueLocalidade);
                    m_produto->AtualizaHistoricoEstoque(prod,
                                                        historico(QStringLiteral(" EXCLUSÃO - SAIDA: "),
                                                                  ComCasas(Decimal::fromVariant(qtde), 2),
                                                                  tipo),
                                                        false, m_idEstoqueLocalidade);
                }
        }
        // The instalments' cash, bank and cheque entries go with them.
        talvex::finance::EstornarMovimentos(*m_conexao, talvex::finance::TOrigemMovimento::omVenda, cod, 0);
        // The lines go before the header they refer to, so no step leaves a line pointing at a
        // sale that is gone.
        const QVariantMap p{{QStringLiteral("codVenda"), cod}};
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "ITEMVENDA" where "CODVENDA" = :codVenda)"), p);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "VCTOVENDA" where "CODVENDA" = :codVenda)"), p);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "REF_CHAVE_NFE" where "CODVENDA" = :codVenda)"), p);
        m_conexao->ExecSQL(QStringLiteral(R"(delete from "VENDAS" where "CODVENDA" = :codVenda)"), p);
        m_conexao->Commit();
    } catch (...) {
        // A transaction the server already dropped needs the rollback as well, so that the
        // connection does not stay in the lost state. The lock is released before the error goes
        // on to the caller.
        if (m_conexao->InTransaction() || m_conexao->TransactionLost())
            m_conexao->Rollback();
        liberarEdicao();
        throw;
    }
    // Released only after the commit, so another station that gets the lock finds the sale already
    // gone.
    liberarEdicao();
    // The click flag makes this list the current day instead of querying the deleted code, which
    // would open an empty header.
    VinculaCodVenda(cod, true, kSemData);
    return true;
}

bool VendaDados::Salvar() {
    return VendaSalvar(*this).Salvar();
}

// Drops the edit without saving: pending rows are cancelled rather than posted, so their rules do
// not run, then the transaction is undone. The lock goes last, when the stored sale is back as it
// was. The callers load the datasets again.
void VendaDados::encerrarEdicao() {
    const int cod = CodVenda();
    if (m_itens->State() != TDataSetState::dsBrowse && m_itens->Active())
        m_itens->Cancel();
    if (m_vendas->State() != TDataSetState::dsBrowse && m_vendas->Active())
        m_vendas->Cancel();
    if (m_conexao->InTransaction() || m_conexao->TransactionLost())
        m_conexao->Rollback();
    m_editando = false;
    m_incluindo = false;
    m_originais.clear();
    liberarEdicao();
    (void)cod;
}

void VendaDados::Cancelar() {
    if (!m_editando)
        return;
    // Code and kind are read first because closing the edit resets the flag and may leave the
    // header without its row.
    const int cod = CodVenda();
    const bool novo = m_incluindo;
    // When the connection was lost, the call has already closed the edit itself, and closing it
    // here serves only the normal case.
    if (!DescartarEdicaoPerdida())
        encerrarEdicao();
    VendedorAtivo();
    // An abandoned new sale has no row to return to, so the current day is listed; after an
    // alteration the same list is searched for the sale that was being edited.
    VinculaCodVenda(novo ? 0 : cod, !novo, kSemData);
    m_conexao->Rollback();
}

QString VendaDados::MensagemConexaoPerdida() {
    return QStringLiteral(
        "A conexão com o banco de dados caiu durante a edição da saída e o servidor desfez o "
        "que ela já tinha gravado. Nada foi salvo: inclua ou altere a saída novamente.");
}

// Checks for a lost connection and, if so, clears the edit and tries to open the session again.
// True means the edit is gone; false means nothing was touched.
bool VendaDados::DescartarEdicaoPerdida() {
    const bool perdida = m_conexao->TransactionLost() || !m_conexao->Connected();
    if (!perdida)
        return false;
    m_travada = 0; // the server dropped the lock with the session
    encerrarEdicao();
    try {
        m_conexao->ReconnectSession();
    } catch (const EDatabaseError&) { // the next statement reports a server still away
    }
    return true;
}

// Lists the companies' tax numbers, the values Pesquisar accepts as issuer.
QStringList VendaDados::Emitentes() {
    QStringList lista;
    abrir(*m_consulta, QStringLiteral(R"(select "CPF" from "CADEMP" order by "CPF")"));
    for (m_consulta->First(); !m_consulta->Eof(); m_consulta->Next())
        lista << m_consulta->Fields(0).AsString();
    m_consulta->Close();
    // During an edit a rollback would undo the sale being typed, so the read is closed only
    // outside one.
    if (!m_editando)
        m_conexao->Rollback();
    return lista;
}

// Finds a sale by one of its numbers and opens it alone. It gives false without a message during
// an edit, or for text that is blank or just two quotes.
bool VendaDados::Pesquisar(CampoPesquisa campo, const QString& texto, const QString& emitente) {
    if (m_editando || texto.trimmed().isEmpty() || texto.trimmed() == QLatin1String("''"))
        return false;
    QString coluna;
    QVariant valor;
    switch (campo) {
    case CampoPesquisa::Saida:
        coluna = QStringLiteral("CODVENDA");
        break;
    case CampoPesquisa::NFe:
        coluna = QStringLiteral("NF");
        break;
    case CampoPesquisa::OS:
        coluna = QStringLiteral("CODSERV");
        break;
    case CampoPesquisa::CFe:
        coluna = QStringLiteral("N_CFE");
        break;
    case CampoPesquisa::Vale:
        coluna = QStringLiteral("NUM_CF");
        break;
    }
    // The voucher number is compared as typed, while the others are reduced to digits and compared
    // as integers: "1.234" looks for 1234.
    if (campo == CampoPesquisa::Vale) {
        valor = texto;
    } else {
        const QString d = digitos(texto);
        bool ok = false;
        // Eighteen digits always fit in 64 bits, so the cut prevents an overflow here. Text
        // without digits fails the conversion.
        const qint64 n = d.left(18).toLongLong(&ok);
        // A number above 2147483647 does not fit the integer parameter and is reported as not
        // found without a query.
        if (!ok || n > std::numeric_limits<int>::max()) {
            MessageDlg(QStringLiteral("Saída não encontrada!"), mtInformation, {mbOK}, 0);
            return false;
        }
        valor = int(n);
    }
    // The column name comes from the fixed list above, so it can be put into the text; what the
    // operator typed goes in as a parameter.
    QString sql = QStringLiteral(R"(select "CODVENDA" from "VENDAS" where "%1" = :valor)").arg(coluna);
    QVariantMap p{{QStringLiteral("valor"), valor}};
    if (!emitente.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( and "NOME_EMPRESA" = :emitente)");
        p.insert(QStringLiteral("emitente"), emitente.trimmed());
    }
    // When several sales share the number, the one with the latest DATA wins.
    const QVariant cod =
        m_conexao->ExecSQLScalar(sql + QStringLiteral(R"( order by "DATA" desc limit 1)"), p);
    m_conexao->Rollback();
    if (cod.isNull()) {
        MessageDlg(QStringLiteral("Saída não encontrada!"), mtInformation, {mbOK}, 0);
        return false;
    }
    VinculaCodVenda(cod.toInt(), false, kSemData);
    m_conexao->Rollback();
    return true;
}

// Remembers the customer before the operator changes it; SairCliente compares with it to know
// whether the instalments must follow.
void VendaDados::EntrarCliente() {
    if (m_editando)
        codCliEntrada = m_vendas->FieldByName(QStringLiteral("CODCLI")).AsInteger();
}

// Checks the customer chosen and copies its city, document, payment form and discount into the
// sale, which must be in the edit state. The result says where the focus goes next. Only a
// customer not found or blocked returns before the copying.
DecisaoCliente VendaDados::SairCliente() {
    TDBQuery& v = *m_vendas;
    const int codCli = v.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    abrir(*m_clientes,
          QStringLiteral(R"(select %1 from "CADCLI" where "CODCLI" = :c)")
              .arg(talvex::data::ColunasCliente(*m_clientes->Connection())),
          {{QStringLiteral("c"), codCli}});
    if (m_clientes->IsEmpty())
        return DecisaoCliente::CodigoCliente;
    const auto cli = [&](const char* nome) -> TField& {
        return m_clientes->FieldByName(QString::fromLatin1(nome));
    };
    if (cli("BLOQUEADO").AsBoolean()) {
        MessageDlg(QStringLiteral("Cliente bloqueado! Não é permitido efetuar a venda!"), mtWarning, {mbOK},
                   0);
        return DecisaoCliente::Bloqueado;
    }
    // Code 0 carries no document of its own, so the focus goes to the CPF/CNPJ field; the limit
    // and overdue checks below skip it as well.
    DecisaoCliente foco = codCli != 0 ? DecisaoCliente::ItemCodigo : DecisaoCliente::CpfCnpj;
    const Currency limite = cli("LIMITE_CREDITO").AsCurrency();
    const Currency aReceber =
        Currency(m_conexao
                     ->ExecSQLScalar(QStringLiteral(R"(select sum("VCTOVENDA"."VALOR") as total_receber )"
                                                    R"(from "VCTOVENDA" where "VCTOVENDA"."CODCLI" = )"
                                                    R"(:codcli and "VCTOVENDA"."NP" = 0)"),
                                     {{QStringLiteral("codcli"), codCli}})
                     .toDouble());
    // A limit of 0 means no limit. The comparison is strict: with a limit of 500.00, an open
    // balance of 500.00 passes and 500.01 asks. A customer without open instalments sums to null,
    // which reads as 0.
    if (limite > Currency(0) && limite < aReceber && codCli != 0) {
        const auto moeda = [](Currency c) {
            return FormatCurr(QStringLiteral("\"R$ \"#,##0.00"), c, TFormatSettings::Brazil());
        };
        const bool sim =
            MessageDlg(
                QStringLiteral("Cliente com limite de crédido excedido! Continuar?\rLimite de crédito: ") +
                    moeda(limite) + QStringLiteral("\rSaldo devedor: ") + moeda(aReceber),
                mtConfirmation, mbYesNo, 0) == mrYes;
        foco = sim ? DecisaoCliente::ItemCodigo : DecisaoCliente::CodigoCliente;
    }
    if (!Config.SemAvisoAtraso && codCli != 0) {
        const QVariant atraso = m_conexao->ExecSQLScalar(
            QStringLiteral(R"(select MIN("VCTOVENDA"."VCTO") as vcto_maior_atraso from "VCTOVENDA" )"
                           R"(where "VCTOVENDA"."CODCLI" = :codcli and "VCTOVENDA"."NP" = 0)"),
            {{QStringLiteral("codcli"), codCli}});
        const QDate d = atraso.toDate();
        // With nothing open the minimum is null and no question is asked. An instalment due today
        // already counts, and dates up to the first day of 1900 are ignored as unset.
        if (!atraso.isNull() && d <= DataAtual() && d > QDate(1900, 1, 1)) {
            const bool sim =
                MessageDlg(QStringLiteral(
                               "Cliente com parcela(s) em atraso! Continuar?\rVencimento c/ maior atraso: ") +
                               DateToStr(d, TFormatSettings::Brazil()),
                           mtConfirmation, mbYesNo, 0) == mrYes;
            foco = sim ? DecisaoCliente::ItemCodigo : DecisaoCliente::CodigoCliente;
        }
    }
    if (!cli("CODCIDADE").IsNull())
        v.FieldByName(QStringLiteral("CODCIDADE")).SetValue(cli("CODCIDADE").Value());
    // Eighteen characters hold a formatted CNPJ: 14 digits and 4 punctuation marks.
    if (codCli != 0)
        v.FieldByName(QStringLiteral("CPF_VENDA")).SetAsString(cli("CPF").AsString().left(18));
    // The customer's own form wins, customer 1 falls back to form 1, and any other has the field
    // cleared, so the form of a previously chosen customer does not stay behind.
    const int forma = cli("CODFORMAPAGTO_CLI").AsInteger();
    if (forma >= 1)
        v.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(forma);
    else if (codCli == 1)
        v.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(1);
    else
        v.FieldByName(QStringLiteral("CODFORMAPAGTO")).Clear();
    const double desconto = cli("DESC_CLI").AsFloat();
    v.FieldByName(QStringLiteral("DESCONTO")).SetAsFloat(desconto > 0 ? desconto : 0);
    // The instalments follow a changed customer.
    if (codCli != codCliEntrada && m_vcto->Active())
        for (m_vcto->First(); !m_vcto->Eof(); m_vcto->Next()) {
            // Each post runs AntesDePostarParcela through the hook set in the constructor.
            m_vcto->Edit();
            m_vcto->FieldByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
            m_vcto->Post();
        }
    m_clientes->Close();
    // Leaving the field again without a change then leaves the instalments alone.
    codCliEntrada = codCli;
    return foco;
}

// Checks a document typed for a sale without a registered customer and stores it formatted. True
// lets the operator move on; false means the text was rejected.
bool VendaDados::SairCpfCnpj(const QString& texto) {
    if (!m_editando)
        return true;
    TDBQuery& v = *m_vendas;
    // A chosen customer already supplied its document, and a blank one is allowed, so neither is
    // checked.
    if (!v.FieldByName(QStringLiteral("CODCLI")).IsNull() || texto.trimmed().isEmpty())
        return true;
    TUtils u;
    const QString d = digitos(texto);
    // Punctuation typed with the number is not part of it; anything else is.
    const bool soDigitos = QString(texto).remove(u'.').remove(u'-').remove(u'/').trimmed() == d;
    // The length decides which check applies. "12345678901x" has 11 digits but is refused, because
    // the letter remains after the punctuation is removed.
    if (soDigitos && d.size() == 11 && u.ValidaCPF(d)) {
        v.FieldByName(QStringLiteral("CPF_VENDA")).SetAsString(u.FormataCPF(d));
        return true;
    }
    if (soDigitos && d.size() == 14 && u.ValidaCNPJ(d)) {
        v.FieldByName(QStringLiteral("CPF_VENDA")).SetAsString(u.FormataCNPJ(d));
        return true;
    }
    MessageDlg(QStringLiteral("CPF ou CNPJ inválido!"), mtWarning, {mbOK}, 0);
    if (OnFoco)
        OnFoco(QStringLiteral("os"));
    return false;
}

} // namespace talvex::sales
