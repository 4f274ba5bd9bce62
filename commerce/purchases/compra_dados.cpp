/*
 * Manages the browsing and editing of purchases: header, items, instalments and referenced keys,
 * on a connection of its own. Incluir or Alterar starts a transaction that lasts until Salvar or
 * Cancelar, and m_editando marks that span; outside it, reads are followed by a Rollback so no
 * transaction lingers. Alterar also takes an advisory lock, remembered in m_travada until
 * liberarEdicao gives it back. Salvar checks, writes inside one savepoint, commits and reloads
 * through VinculaCodCompra; a failure either resumes the edit with retomarEdicao or ends it with
 * encerrarEdicao.
 */
#include "commerce/purchases/compra_dados.h"

#include "commerce/dados_comuns.h"
#include "commerce/purchase_orders/pedido_compra_dados.h"
#include "commerce/purchases/compra_calculos.h"

#include "data/conexao_paralela.h"
#include "data/gravacao_incerta.h"
#include "finance/movimentos.h"
#include "platform/base/currency.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <limits>

namespace talvex::commerce {

using comum::abrir;

namespace {
// Stands for "no start date"; VinculaCodCompra compares it as text, so callers must pass exactly
// this form.
const QString kSemData = QStringLiteral("01/01/0001");
// The first key of the advisory locks of purchase edits (the second is the purchase's code).
constexpr int kClasseTravaCompra = 0x434F4D50; // "COMP"

QString sqlCompra() {
    return QStringLiteral(R"(select * from "COMPRAS" where "CODCOMPRA" = :codCompra)");
}
} // namespace

// The number is drawn and committed on a parallel connection, apart from the edit's transaction.
// Other workstations therefore don't wait while an operator types, and an abandoned purchase
// leaves its number used.
int GerarCodCompra(const TDBConnection& base) {
    std::shared_ptr<TDBConnection> c = talvex::data::ConexaoParalela(base, QStringLiteral("compra-numero-"));
    if (!c->Connected())
        c->Connect();
    try {
        // The counter's lock is held to the commit: a second workstation waits and then takes the next one.
        const int numero = c->ExecSQLScalar(QStringLiteral("select talvex_proximo_codcompra()")).toInt();
        c->Commit();
        return numero;
    } catch (...) {
        // Ends the transaction, and with it the counter's lock, before the error goes on to the
        // caller.
        if (c->InTransaction() || c->TransactionLost())
            c->Rollback();
        throw;
    }
}

// The order matters: the connection comes before the queries made on it, the queries before their
// data sources, and the item fields before VinculaCodCompra first opens the items.
CompraDados::CompraDados(TDBConnection& base, const SessaoCompra& sessao, TCustomIniFile* ini)
    : m_base(base), m_sessao(sessao), m_ini(ini) {
    m_conexao = talvex::data::SessaoPropria(base, QStringLiteral("compra-"));
    m_conexao->Connect();
    if (m_sessao.Usuario.isEmpty())
        m_sessao.Usuario = base.User;
    for (auto* q : {&m_compras, &m_itens, &m_vcto, &m_refChave, &m_fornecedores, &m_compradores, &m_cfop,
                    &m_formaPagto, &m_depto, &m_centroCusto, &m_planoConta, &m_produtos})
        *q = std::make_unique<TDBQuery>(m_conexao.get());
    const auto fonte = [](std::unique_ptr<TDataSource>& f, TDBQuery& q) {
        f = std::make_unique<TDataSource>(&q);
    };
    fonte(m_fonteCompras, *m_compras);
    fonte(m_fonteItens, *m_itens);
    fonte(m_fonteVcto, *m_vcto);
    fonte(m_fonteRefChave, *m_refChave);
    fonte(m_fonteFornecedores, *m_fornecedores);
    fonte(m_fonteCompradores, *m_compradores);
    fonte(m_fonteCFOP, *m_cfop);
    fonte(m_fonteFormaPagto, *m_formaPagto);
    fonte(m_fonteDepto, *m_depto);
    fonte(m_fonteCentroCusto, *m_centroCusto);
    fonte(m_fontePlanoConta, *m_planoConta);
    fonte(m_fonteProdutos, *m_produtos);
    m_produtos->PageSize = 200;
    // The item query joins "CADPROD" for display, so the table that receives the writes is named
    // here.
    m_itens->UpdateTable = QStringLiteral("ITEMCOMPRA");

    m_opcoes = talvex::data::OpcoesDaEmpresa::Ler(*m_conexao, m_sessao.CodEmpresa);
    montarCamposItens();
    abrirListas();
    VinculaCodCompra(0, false, kSemData);
    // The reads above opened a transaction; ending it leaves the connection idle until the next
    // action.
    m_conexao->Rollback();
}

// An exception must not leave a destructor, hence the catch-all. The Rollback comes first because
// PostgreSQL refuses further statements, the unlock included, in a transaction that has failed.
CompraDados::~CompraDados() {
    try {
        if (m_conexao->InTransaction() || m_conexao->TransactionLost())
            m_conexao->Rollback();
        liberarEdicao();
    } catch (...) { // the session may already be gone; the server drops its locks with it
    }
}

void CompraDados::abrirListas() {
    abrir(*m_fornecedores, QStringLiteral(R"(select * from "CADFORN" order by "NOMEFANT")"));
    // Inactive buyers are hidden only while editing; when browsing they stay, so an old purchase
    // still finds its buyer. Because the list depends on m_editando, it is opened again each time
    // an edit starts or ends, after the flag has changed.
    abrir(*m_compradores,
          QStringLiteral(R"(select * from "CADVEND" %1 order by "NOME")")
              .arg(m_editando ? QStringLiteral(R"(where coalesce("INATIVO", false) = false)") : QString()));
    abrir(*m_cfop, QStringLiteral(R"(select * from "CADCFOP" order by "NUMCFOP")"));
    abrir(*m_formaPagto, QStringLiteral(R"(select * from "CADFORMAPAGTO" order by "DESCFORMAPAGTO")"));
    abrir(*m_depto, QStringLiteral(R"(select * from "CADDEPTO" order by "DESCRICAO")"));
    abrir(*m_centroCusto, QStringLiteral(R"(select * from "CADCENTROCUSTO" order by "DESCRICAO")"));
    abrir(*m_planoConta, QStringLiteral(R"(select * from "CADPLANOCONTA" order by "DESCRICAO")"));
}

QDate CompraDados::DataServidor() {
    const QVariant agora = m_conexao->ExecSQLScalar(QStringLiteral("select CURRENT_TIMESTAMP"));
    // During an edit this Rollback would throw away the operator's work, so it runs only when
    // browsing.
    if (!m_editando)
        m_conexao->Rollback();
    return agora.isNull() ? QDate::currentDate() : agora.toDateTime().date();
}

// A row being inserted counts even though the result set may still be empty; otherwise a new
// purchase would read as 0.
int CompraDados::CodCompra() const {
    return (m_compras->Active() && !m_compras->IsEmpty()) || m_compras->State() == TDataSetState::dsInsert
               ? m_compras->FieldByName(QStringLiteral("CODCOMPRA")).AsInteger()
               : 0;
}

void CompraDados::abrirCompra(int codCompra) {
    abrir(*m_compras, sqlCompra(), {{QStringLiteral("codCompra"), codCompra}});
}

// Chooses which headers are loaded, then loads the details of the current one. A usable start date
// lists the purchases from that day on; a bare code loads just that purchase; code 0 or a
// navigator click without a date lists the server's current day. While editing, the header is left
// alone and only the details are read again.
void CompraDados::VinculaCodCompra(int codCompra, bool clickDBNavigator, const QString& dataInicio) {
    if (!m_editando) {
        const bool comInicio = dataInicio.trimmed() != kSemData && !dataInicio.trimmed().isEmpty();
        if (codCompra == 0 || clickDBNavigator || comInicio) {
            QDate inicio =
                comInicio ? QDate::fromString(dataInicio.trimmed(), QStringLiteral("dd/MM/yyyy")) : QDate();
            // The date is tried as dd/MM/yyyy and then as ISO; if neither fits, the current day's
            // list is opened.
            if (comInicio && !inicio.isValid())
                inicio = QDate::fromString(dataInicio.trimmed(), Qt::ISODate);
            if (comInicio && inicio.isValid()) {
                abrir(*m_compras,
                      QStringLiteral(
                          R"(select * from "COMPRAS" where "DATA" >= :dataInicio order by "CODCOMPRA")"),
                      {{QStringLiteral("dataInicio"), QDateTime(inicio, QTime(0, 0))}});
            } else {
                // "DATA" holds the time of day too: the day is the range up to the next midnight.
                const QDate dia = DataServidor();
                abrir(*m_compras,
                      QStringLiteral(R"(select * from "COMPRAS" where "DATA" >= :dia and "DATA" < :seguinte )"
                                     R"(order by "CODCOMPRA")"),
                      {{QStringLiteral("dia"), QDateTime(dia, QTime(0, 0))},
                       {QStringLiteral("seguinte"), QDateTime(dia.addDays(1), QTime(0, 0))}});
            }
        } else {
            abrirCompra(codCompra);
        }
        if (!m_compras->IsEmpty()) {
            if (clickDBNavigator || codCompra > 0)
                m_compras->Locate(QStringLiteral("CODCOMPRA"), codCompra);
            // The code is read back from the row the cursor stands on, so the details match the
            // header shown even when Locate didn't find the requested code. With an empty list the
            // code stays as passed.
            codCompra = m_compras->FieldByName(QStringLiteral("CODCOMPRA")).AsInteger();
        }
    }
    abrirDetalhes(codCompra);
}

// Reads the three detail sets again by purchase code. A code with no rows, such as 0 on a day
// without purchases, leaves them open and empty.
void CompraDados::abrirDetalhes(int codCompra) {
    const QVariantMap p{{QStringLiteral("c"), codCompra}};
    // The product's NCM and supplier reference come with the items, for the grid.
    abrir(*m_itens,
          QStringLiteral(R"(select i.*, p."NCM", p."REF_CODFORN" from "ITEMCOMPRA" i )"
                         R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
                         R"(where i."CODCOMPRA" = :c order by i."ID_ITEMCOMPRA")"),
          p);
    abrir(*m_vcto, QStringLiteral(R"(select * from "VCTOCOMPRA" where "CODCOMPRA" = :c order by "PARCELA")"),
          p);
    abrir(*m_refChave,
          QStringLiteral(R"(select * from "REF_CHAVE_NFE" where "CODCOMPRA" = :c order by "ID")"), p);
}

void CompraDados::Incluir() {
    if (m_editando)
        return;
    try {
        const int codigo = GerarCodCompra(m_base);
        // Ends any transaction left by earlier reads, so the edit begins in one of its own.
        m_conexao->Rollback();
        m_conexao->StartTransaction();
        // No row has this new code yet; the empty result provides the fields that Append fills.
        abrirCompra(codigo);
        m_compras->Append();
        const auto campo = [&](const char* nome) -> TField& {
            return m_compras->FieldByName(QString::fromLatin1(nome));
        };
        campo("CODCOMPRA").SetAsInteger(codigo);
        // The server's clock dates the purchase, so workstations with different clocks agree; the
        // local one serves only if the server returns null.
        const QVariant agora = m_conexao->ExecSQLScalar(QStringLiteral("select CURRENT_TIMESTAMP"));
        const QDateTime hoje = agora.isNull() ? QDateTime::currentDateTime() : agora.toDateTime();
        campo("AV").SetAsInteger(0);
        campo("AP").SetAsInteger(0);
        campo("DATA").SetAsDateTime(hoje);
        campo("DATANF").SetAsDateTime(hoje);
        campo("DESCVALOR").SetAsFloat(0);
        campo("DESCONTO").SetAsFloat(0);
        campo("ESTOQUE").SetAsBoolean(true);
        campo("PEDIDO_SERVICO").SetAsBoolean(false);
        campo("FRETE_INCLUSO").SetAsString(QStringLiteral("N"));
        campo("IND_FINAL").SetAsString(QStringLiteral("Não"));
        campo("FINALIDADE_NFE").SetAsString(QStringLiteral("Normal"));
        if (m_opcoes.Ligada(QStringLiteral("OPCAO_CFOP_PADRAO_ENTRADA")))
            campo("NUMCFOP").SetAsString(QStringLiteral("1.102"));
        // The row exists in the edit's transaction from here on, so the items and instalments refer to it.
        m_compras->Post();
        // Back in edit at once, so that what the operator types next goes into the row just
        // stored.
        m_compras->Edit();
        // Set before the lists are opened, because abrirListas filters the buyers by this flag.
        m_editando = true;
        m_incluindo = true;
        abrirDetalhes(codigo);
        abrirListas();
    } catch (...) {
        if (m_compras->Active() && m_compras->State() != TDataSetState::dsBrowse)
            m_compras->Cancel();
        if (m_conexao->InTransaction() || m_conexao->TransactionLost())
            m_conexao->Rollback();
        // Both flags must be down before the reload below: VinculaCodCompra doesn't touch the
        // header while m_editando is set.
        m_editando = false;
        m_incluindo = false;
        // The inner try keeps a second failure from replacing the first, which is the one
        // rethrown.
        try {
            VinculaCodCompra(0, false, kSemData);
            m_conexao->Rollback();
        } catch (...) { // the reload reports nothing beyond the first failure
        }
        throw;
    }
    n_item = 0;
    descricao_filtro.clear();
    aux_cons_prod = 0;
    auxtransp = 0;
    // A new purchase has no earlier items, so there are no old quantities or old orders to account
    // for when it is saved.
    m_originais.clear();
    m_pedidosOriginais.clear();
    if (OnLimparItem)
        OnLimparItem();
}

// Tells whether the current purchase may still be changed or deleted. Without a loaded purchase it
// is false with no message; inside a closed period it is false with a warning.
bool CompraDados::ForaDoFechamento() {
    if (!m_compras->Active() || m_compras->IsEmpty())
        return false;
    const int cod = CodCompra();
    // Read now, so a closing made since the screen opened counts; the stored date, not the loaded one.
    const QVariant fechamento =
        m_conexao->ExecSQLScalar(QStringLiteral(R"(select max("DATA_FECHAMENTO") from "FECHAMENTO")"));
    const QVariant data =
        m_conexao->ExecSQLScalar(QStringLiteral(R"(select "DATA" from "COMPRAS" where "CODCOMPRA" = :c)"),
                                 {{QStringLiteral("c"), cod}});
    if (!m_editando)
        m_conexao->Rollback();
    // With no closing recorded, or no date on the purchase, nothing restricts the change.
    if (fechamento.isNull() || data.isNull())
        return true;
    // Whole days are compared: a purchase made late on the closing day is still refused, one from
    // the next day is allowed.
    if (data.toDateTime().date() <= fechamento.toDateTime().date()) {
        MessageDlg(QStringLiteral("Registro incluso no fechamento. Não é permitido alteração/exclusão!"),
                   mtWarning, {mbOK}, 0);
        return false;
    }
    return true;
}

bool CompraDados::travarEdicao(int codCompra) {
    if (!talvex::data::comum::travarEdicao(*m_conexao, kClasseTravaCompra, codCompra,
                                           QStringLiteral("Entrada em edição em outra estação!")))
        return false;
    // Recorded only once the lock is held, so liberarEdicao never releases a lock this object
    // didn't get.
    m_travada = codCompra;
    return true;
}

void CompraDados::liberarEdicao() {
    if (m_travada == 0)
        return;
    const int cod = m_travada;
    // Cleared before the call, so a failing release isn't tried again by the destructor.
    m_travada = 0;
    talvex::data::comum::liberarEdicao(*m_conexao, kClasseTravaCompra, cod, !m_editando);
}

// Starts the edit of the current purchase. The closing check comes first, then the lock, and only
// then the fresh read, so what is read can't be under edit by another station that takes the same
// lock.
bool CompraDados::Alterar() {
    if (m_editando || !m_compras->Active() || m_compras->IsEmpty())
        return false;
    if (!ForaDoFechamento())
        return false;
    const int cod = CodCompra();
    if (!travarEdicao(cod))
        return false;
    // Closes the transaction of the checks. The lock belongs to the session, not to the
    // transaction, so it survives this.
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    // The header as it is now (another station may have changed it since the list was read).
    abrirCompra(cod);
    // The purchase was deleted after the list was read: the lock goes back and the day's list is
    // loaded.
    if (m_compras->IsEmpty()) {
        m_conexao->Rollback();
        liberarEdicao();
        MessageDlg(QStringLiteral("Entrada não encontrada!"), mtWarning, {mbOK}, 0);
        VinculaCodCompra(0, false, kSemData);
        return false;
    }
    m_compras->Edit();
    m_editando = true;
    m_incluindo = false;
    abrirDetalhes(cod);
    abrirListas();
    descricao_filtro.clear();
    aux_cons_prod = 0;
    auxtransp = 0;
    // The stock these items brought is given back by the save's own moves, so no product row stays locked
    // while the operator types.
    m_originais.clear();
    m_pedidosOriginais.clear();
    n_item = 0;
    // One pass collects what the save needs from the state before the edit: the linked orders
    // without repeats, each item's product and quantity, and the highest item number. Items
    // numbered 1, 2 and 5 leave n_item at 5.
    for (m_itens->First(); !m_itens->Eof(); m_itens->Next()) {
        if (const int p = m_itens->FieldByName(QStringLiteral("CODORCIMP")).AsInteger();
            p > 0 && !m_pedidosOriginais.contains(p))
            m_pedidosOriginais << p;
        m_originais.append({m_itens->FieldByName(QStringLiteral("CODPROD")).AsInteger(),
                            m_itens->FieldByName(QStringLiteral("ITEMCOM_QTDE")).AsFloat()});
        n_item = std::max(n_item, m_itens->FieldByName(QStringLiteral("N_ITEM")).AsInteger());
    }
    m_itens->First();
    if (OnLimparItem)
        OnLimparItem();
    return true;
}

QString CompraDados::MensagemConexaoPerdida() {
    return QStringLiteral(
        "A conexão com o banco de dados caiu (o servidor parou ou a rede falhou) e nada desta "
        "entrada foi gravado. Quando o servidor voltar, inclua ou altere a entrada novamente; "
        "se ele não voltar, chame o responsável pelo servidor.");
}

// Returns false, with the edit still open, when a check fails; raises when a write or the commit
// fails. The checks run before the savepoint, so a refusal leaves the header as typed.
bool CompraDados::Salvar() {
    if (!m_editando)
        return false;
    TDBQuery& c = *m_compras;
    const auto campo = [&](const char* nome) -> TField& { return c.FieldByName(QString::fromLatin1(nome)); };
    if (campo("CODFORN").AsInteger() <= 0) {
        MessageDlg(QStringLiteral("Informe o fornecedor!"), mtWarning, {mbOK}, 0);
        return false;
    }
    // A detail row still being typed is posted first; otherwise it would be missing from the
    // instalment check and from the save.
    for (TDBQuery* d : {m_itens.get(), m_vcto.get(), m_refChave.get()})
        if (d->Active() && d->State() != TDataSetState::dsBrowse)
            d->Post();
    const bool formaPagto = campo("CODFORMAPAGTO").AsInteger() > 0;
    const bool parcelas = m_vcto->Active() && !m_vcto->IsEmpty();
    // A payment form requires instalments. The reverse is accepted, but "FINANCEIRO_EFETIVADO" is
    // then stored as false.
    if (formaPagto && !parcelas) {
        MessageDlg(QStringLiteral("Calcular as Parcelas!"), mtWarning, {mbOK}, 0);
        return false;
    }
    if (parcelas) {
        // A plan left short (generation stopped, total changed since) would leave part of the purchase
        // unpaid.
        Currency soma;
        // Currency keeps the sum free of binary drift. Two instalments of 33.33 against a total of
        // 100.00 differ by 33.34 and are refused.
        for (m_vcto->First(); !m_vcto->Eof(); m_vcto->Next())
            soma += Currency(comum::numero(m_vcto->FieldByName(QStringLiteral("VALOR"))));
        if (ArredondaCompra((soma - Currency(valorCabecalho("TOTAL"))).toDouble()) != 0) {
            MessageDlg(
                QStringLiteral("A soma das parcelas difere do total da entrada. Calcular as Parcelas!"),
                mtWarning, {mbOK}, 0);
            return false;
        }
    }
    if (campo("CODCOMP").AsInteger() <= 0) {
        MessageDlg(QStringLiteral("Informe o comprador!"), mtWarning, {mbOK}, 0);
        return false;
    }
    const int cod = CodCompra();
    // The header as typed, to be put back when the writes below are undone.
    QVector<QVariant> cabecalho;
    // Copied before the savepoint because the steps inside it change header fields and post the
    // row; retomarEdicao writes this copy back.
    for (int k = 0; k < c.FieldCount(); ++k)
        cabecalho << c.Fields(k).Value();
    try {
        // Everything the save writes is one savepoint: a failure undoes all of it and leaves the edit open
        // as it was typed.
        m_conexao->RunInSavepoint([&] {
            // The instalments take the purchase's classification.
            for (m_vcto->First(); parcelas && !m_vcto->Eof(); m_vcto->Next()) {
                m_vcto->Edit();
                // Instalments copy department, cost centre and account from the header at save
                // time, so changes made after they were generated still reach them.
                for (const char* n : {"CODDEPTO", "CODCENTROCUSTO", "CODPLANOCONTA"})
                    m_vcto->FieldByName(QString::fromLatin1(n)).SetValue(campo(n).Value());
                m_vcto->Post();
            }
            gravarProdutos();
            // Runs inside the savepoint: an exception from this handler undoes the whole save.
            if (OnGravar)
                OnGravar(*this);
            campo("AP").SetAsInteger(1);
            campo("FINANCEIRO_EFETIVADO").SetAsBoolean(parcelas && formaPagto);
            campo("OPERADOR").SetAsString(m_sessao.Usuario.left(40));
            campo("DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
            // When several rows share the CFOP number, the lowest "CODCFOP" is taken; when none
            // matches, the code is cleared so no stale one remains.
            const QVariant codCfop = m_conexao->ExecSQLScalar(
                QStringLiteral(
                    R"(select "CODCFOP" from "CADCFOP" where "NUMCFOP" = :n order by "CODCFOP" limit 1)"),
                {{QStringLiteral("n"), campo("NUMCFOP").AsString()}});
            if (codCfop.isNull())
                campo("CODCFOP").Clear();
            else
                campo("CODCFOP").SetAsInteger(codCfop.toInt());
            const QVariant cidade = m_conexao->ExecSQLScalar(
                QStringLiteral(R"(select "CODCIDADE" from "CADFORN" where "CODFORN" = :f)"),
                {{QStringLiteral("f"), campo("CODFORN").AsInteger()}});
            // A supplier without a city leaves the purchase's city as it is.
            if (!cidade.isNull())
                campo("CODCIDADE").SetAsInteger(cidade.toInt());
            for (const char* n : {"BASEICMS", "VALORICMS", "BASEICMS_SUBST", "VALORICMS_SUBST", "SUBTOTAL",
                                  "VALORFRETE", "VALORSEGURO", "DESCVALOR", "IPI", "DESPESASACES"})
                if (campo(n).IsNull())
                    campo(n).SetAsFloat(0);
            // The header is posted after the handler and the filled-in fields, so their values go
            // into the same write.
            c.Post();
            // The orders of the items as they are now and as they were when the edit began.
            QList<int> pedidos = m_pedidosOriginais;
            // Old and new orders are joined: an item moved from order 7 to order 9 needs both
            // recalculated, 7 to regain its quantity and 9 to lose it. This follows the writes
            // because the balance is derived from stored purchase items.
            for (m_itens->First(); !m_itens->Eof(); m_itens->Next())
                if (const int p = m_itens->FieldByName(QStringLiteral("CODORCIMP")).AsInteger();
                    p > 0 && !pedidos.contains(p))
                    pedidos << p;
            AtualizarSaldoPedidoCompra(*m_conexao, pedidos);
        });
        // The commit lies outside the savepoint, so its failure can't be undone back to an open
        // edit; the handlers below end the edit instead.
        m_conexao->Commit();
    } catch (const ECommitUnknown& e) {
        // The COMMIT got no answer: the server tells on the next session whether the purchase is stored.
        // Stored, it ends as a save (the stored rows read back are the purchase now).
        const QString documento = QStringLiteral("A entrada nº %1").arg(cod);
        // For a new purchase the row's existence shows the outcome. An altered one has its row
        // either way, which is why m_incluindo is passed along.
        const talvex::data::TGravacao g = talvex::data::DesfechoDaGravacao(
            *m_conexao, e, m_incluindo, QStringLiteral(R"(select 1 from "COMPRAS" where "CODCOMPRA" = :c)"),
            {{QStringLiteral("c"), cod}});
        m_travada = 0; // the server dropped the lock with the session
        m_conexao->UnpinSession();
        // Both "not stored" and "can't tell" end the edit and raise; only the message differs.
        if (g != talvex::data::TGravacao::Gravada) {
            encerrarEdicao();
            throw EDatabaseError(g == talvex::data::TGravacao::NaoGravada
                                     ? MensagemConexaoPerdida()
                                     : talvex::data::MensagemIncerta(documento),
                                 e.SqlState());
        }
        // The flags go down before the lists and the header are read again, since both reads
        // depend on m_editando.
        m_editando = false;
        m_incluindo = false;
        m_originais.clear();
        m_pedidosOriginais.clear();
        abrirListas();
        VinculaCodCompra(cod, false, kSemData);
        m_conexao->Rollback();
        MessageDlg(talvex::data::MensagemGravada(documento), mtWarning, {mbOK}, 0);
        return true;
    } catch (...) {
        // Undone by its savepoint, the edit goes on; a lost transaction (a failed commit) ends it.
        if (m_conexao->InTransaction() && !m_conexao->TransactionLost()) {
            // The transaction is still alive, so only the savepoint's work is gone and the
            // operator can correct and save again.
            retomarEdicao(cabecalho);
            throw;
        }
        // Determined before encerrarEdicao, whose Rollback ends the lost transaction.
        const bool perdida = m_conexao->TransactionLost() || !m_conexao->Ping();
        encerrarEdicao();
        if (perdida) {
            // The server away: the purchase is read again once it answers.
            try {
                // If the server is still away, this failure is swallowed and the operator gets the
                // connection message below.
                m_conexao->ReconnectSession();
                VinculaCodCompra(cod, false, kSemData);
                m_conexao->Rollback();
            } catch (const EDatabaseError&) {
            }
            throw EDatabaseError(MensagemConexaoPerdida(), QStringLiteral("08006"));
        }
        // The connection works but the transaction is over: the stored state is shown again and
        // the original error goes on.
        VinculaCodCompra(cod, false, kSemData);
        m_conexao->Rollback();
        throw;
    }
    m_editando = false;
    m_incluindo = false;
    m_originais.clear();
    m_pedidosOriginais.clear();
    // The lock is released only after the commit, so the next station to get it reads the saved
    // purchase.
    liberarEdicao();
    abrirListas();
    VinculaCodCompra(cod, false, kSemData);
    m_conexao->Rollback();
    return true;
}

// Puts the edit back as it was before the failed save. A header still in edit never reached its
// Post and keeps its values; only a posted one is reopened and refilled from `cabecalho`, which
// matches the fields by position.
void CompraDados::retomarEdicao(const QVector<QVariant>& cabecalho) {
    TDBQuery& c = *m_compras;
    if (c.State() == TDataSetState::dsBrowse) {
        // The header was posted inside the undone savepoint: every typed value is to be written again.
        c.Edit();
        for (int k = 0; k < c.FieldCount() && k < cabecalho.size(); ++k) {
            TField& f = c.Fields(k);
            // Calculated and read-only fields can't be assigned and don't belong to what was
            // typed.
            if (f.FieldKind() != TFieldKind::fkData || f.ReadOnly)
                continue;
            f.Clear();
            f.SetValue(cabecalho[k]);
        }
    }
    // The instalments as the edit's transaction holds them again.
    if (m_vcto->Active() && m_vcto->State() != TDataSetState::dsBrowse)
        m_vcto->Cancel();
    abrir(*m_vcto, QStringLiteral(R"(select * from "VCTOCOMPRA" where "CODCOMPRA" = :c order by "PARCELA")"),
          {{QStringLiteral("c"), CodCompra()}});
}

// Ends an edit without saving: pending rows are cancelled, details before the header, then the
// transaction is rolled back, the flags cleared and the lock released. It loads nothing, so the
// callers that go on browsing open the purchase again.
void CompraDados::encerrarEdicao() {
    for (TDBQuery* d : {m_itens.get(), m_vcto.get(), m_refChave.get(), m_compras.get()})
        if (d->Active() && d->State() != TDataSetState::dsBrowse)
            d->Cancel();
    if (m_conexao->InTransaction() || m_conexao->TransactionLost())
        m_conexao->Rollback();
    m_editando = false;
    m_incluindo = false;
    m_originais.clear();
    m_pedidosOriginais.clear();
    liberarEdicao();
}

void CompraDados::Cancelar() {
    if (!m_editando)
        return;
    // The code and the new-purchase flag are read first, because encerrarEdicao cancels the header
    // and clears the flag.
    const int cod = CodCompra();
    const bool novo = m_incluindo;
    encerrarEdicao();
    abrirListas();
    // An abandoned new purchase was never written: the day's list comes back.
    VinculaCodCompra(novo ? 0 : cod, false, kSemData);
    m_conexao->Rollback();
}

// Finds one purchase by the chosen number and shows it. An empty search returns false silently; a
// number without a match returns false with the message of its kind.
bool CompraDados::Pesquisar(CampoPesquisaCompra campo, const QString& texto) {
    if (m_editando)
        return false;
    QString coluna, naoEncontrado;
    QVariant valor;
    switch (campo) {
    case CampoPesquisaCompra::Entrada:
        coluna = QStringLiteral(R"("CODCOMPRA" = :v)");
        naoEncontrado = QStringLiteral("Entrada não encontrada!");
        break;
    case CampoPesquisaCompra::NFe:
        // The number is kept as text by the NF-e road; only a stored whole number can match.
        coluna = QStringLiteral(R"(btrim("NF") ~ '^[0-9]{1,18}$' and CAST(btrim("NF") AS bigint) = :v)");
        naoEncontrado = QStringLiteral("NFe não encontrada!");
        break;
    case CampoPesquisaCompra::NFeFornecedor:
        coluna = QStringLiteral(R"("N_PED_FORN" = :v)");
        naoEncontrado = QStringLiteral("NFe Fornecedor não encontrada!");
        break;
    case CampoPesquisaCompra::Documento:
        coluna = QStringLiteral(R"("N_PEDIDO" = :v)");
        naoEncontrado = QStringLiteral("Nº Documento não encontrado!");
        break;
    }
    if (campo == CampoPesquisaCompra::Documento) {
        // A document number is compared exactly as typed, letters and punctuation included; the
        // other searches keep only the digits, so "12.345-6" becomes 123456.
        if (texto.isEmpty())
            return false;
        valor = texto;
    } else {
        const QString d = talvex::text::onlyDigits(texto);
        if (d.isEmpty())
            return false;
        if (campo == CampoPesquisaCompra::NFeFornecedor) {
            // Kept as text, so leading zeros count: "00123" doesn't match "123".
            valor = d;
        } else {
            bool ok = false;
            // Eighteen digits always fit a qint64, so the conversion can't overflow; further
            // digits are cut off.
            const qint64 n = d.left(18).toLongLong(&ok);
            // A purchase code beyond the int range can't exist, so it is reported as not found
            // instead of being narrowed into some other code.
            if (!ok || (campo == CampoPesquisaCompra::Entrada && n > std::numeric_limits<int>::max())) {
                MessageDlg(naoEncontrado, mtInformation, {mbOK}, 0);
                return false;
            }
            valor = campo == CampoPesquisaCompra::Entrada ? QVariant(int(n)) : QVariant(n);
        }
    }
    const QVariant cod = m_conexao->ExecSQLScalar(
        QStringLiteral(R"(select "CODCOMPRA" from "COMPRAS" where %1 limit 1)").arg(coluna),
        {{QStringLiteral("v"), valor}});
    m_conexao->Rollback();
    if (cod.isNull()) {
        MessageDlg(naoEncontrado, mtInformation, {mbOK}, 0);
        return false;
    }
    VinculaCodCompra(cod.toInt(), false, kSemData);
    m_conexao->Rollback();
    return true;
}

// Entering the supplier field reads the list again only when the chosen code isn't in it, as with
// a supplier registered after the list was opened.
void CompraDados::EntrarFornecedor() {
    if (!m_editando)
        return;
    const int cod = m_compras->FieldByName(QStringLiteral("CODFORN")).AsInteger();
    if (cod > 0 && !m_fornecedores->Locate(QStringLiteral("CODFORN"), cod)) {
        abrir(*m_fornecedores, QStringLiteral(R"(select * from "CADFORN" order by "NOMEFANT")"));
        m_fornecedores->Locate(QStringLiteral("CODFORN"), cod);
    }
}

// False means the supplier is blocked. Outside an edit, without a supplier or with a code that
// isn't registered, the result is true and the city stays unchanged.
bool CompraDados::SairFornecedor() {
    if (!m_editando)
        return true;
    const int cod = m_compras->FieldByName(QStringLiteral("CODFORN")).AsInteger();
    if (cod <= 0)
        return true;
    // The row as stored now: a supplier blocked since the list was read is blocked.
    TDBQuery q(m_conexao.get());
    abrir(q, QStringLiteral(R"(select "BLOQUEADO", "CODCIDADE" from "CADFORN" where "CODFORN" = :f)"),
          {{QStringLiteral("f"), cod}});
    if (q.IsEmpty())
        return true;
    m_fornecedores->Locate(QStringLiteral("CODFORN"), cod);
    if (q.FieldByName(QStringLiteral("BLOQUEADO")).AsBoolean()) {
        MessageDlg(QStringLiteral("Fornecedor bloqueado! Não é permitido efetuar a entrada!"), mtWarning,
                   {mbOK}, 0);
        return false;
    }
    const TField& cidade = q.FieldByName(QStringLiteral("CODCIDADE"));
    // A supplier without a city clears the field; otherwise the city of the previously chosen
    // supplier would remain.
    if (cidade.IsNull())
        m_compras->FieldByName(QStringLiteral("CODCIDADE")).Clear();
    else
        m_compras->FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(cidade.AsInteger());
    return true;
}

// Sets the supplier or the carrier from the same kind of code. It changes only that column; the
// blocked check and the city are left to SairFornecedor.
void CompraDados::DefinirFornecedor(int codForn, bool transportador) {
    if (!m_editando || codForn <= 0)
        return;
    m_compras->FieldByName(transportador ? QStringLiteral("CODTRANSP") : QStringLiteral("CODFORN"))
        .SetAsInteger(codForn);
}

} // namespace talvex::commerce
