// The quote document: header lifecycle and the consigned stock moves.
#include "commerce/quotes/orcamento_dados.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/modelo_dao_orc.h"
#include "commerce/quotes/orcamento_itens_comuns.h"
#include "data/conexao_paralela.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_estoque.h"
#include "registers/dao_produto.h"

#include <QDateTime>

namespace talvex::commerce {

using comum::campo;
using comum::editandoLinha;

namespace {
// travarEdicao and liberarEdicao both pass this class together with the quote number, so they must
// go on sharing one value: with different values the release would not match the lock taken.
constexpr int kClasseTravaOrc = 0x4F524341; // "ORCA"

// Numbers for the product log carry a decimal comma, as the operator's texts do.
QString numeroLogOrc(double v) {
    // Fixed notation with four decimals, so 2.5 is logged as "2,5000". QString::number writes a
    // point whatever the locale, which is why replacing that one character is enough.
    return QString::number(v, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(','));
}
} // namespace

// The order of construction matters. The session comes first because the queries, the DAOs and the
// options are made on it, and montarItens has to hook its handlers on the item query before
// VinculaCodVenda opens it for the first time.
OrcamentoDados::OrcamentoDados(const BaseOrcamento& base, const SessaoOrcamento& sessao)
    : m_base(base), m_sessao(sessao) {
    m_conexao = talvex::data::SessaoPropria(*base.Trabalho, QStringLiteral("orcamento-"));
    m_conexao->Connect();
    // moverConsignado writes this name in the product log, so an empty one falls back to the login
    // of the work connection.
    if (m_sessao.Usuario.isEmpty())
        m_sessao.Usuario = base.Trabalho->User;
    for (auto* q : {&m_vendas, &m_itens, &m_consulta, &m_consultaProduto, &m_produtos})
        *q = std::make_unique<TDBQuery>(m_conexao.get());
    m_fonteVendas = std::make_unique<TDataSource>(m_vendas.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
    m_vendas->UpdateTable = QStringLiteral("ORC");
    m_vendas->KeyFields = QStringLiteral("CODVENDA");
    m_itens->UpdateTable = QStringLiteral("ITEMORC");
    m_itens->KeyFields = QStringLiteral("ID_ITEMORC");
    m_orcDAO = std::make_unique<TModeloDAOOrc>(*m_conexao, *m_consulta);
    m_produtoDAO = std::make_unique<TModeloDAOProduto>(
        talvex::registers::ConsultasProduto::sobre(*m_conexao, *m_consultaProduto));

    m_opcoes = talvex::data::OpcoesDaEmpresa::Ler(*m_conexao, m_sessao.CodEmpresa);
    // The logged-in company: its CNPJ issues new quotes, its city decides the interstate CFOP.
    comum::abrir(*m_consulta,
                 QStringLiteral(R"(select "CPF", "CODCIDADE" from "CADEMP" order by ("CODEMP" = :c) desc, )"
                                R"("CODEMP" limit 1)"),
                 {{QStringLiteral("c"), m_sessao.CodEmpresa}});
    // The ordering prefers the logged-in company and otherwise takes the lowest CODEMP. If no row
    // comes back, the CNPJ stays empty and the city stays 0, which regraFiscal takes as unknown
    // and then leaves the operation code alone.
    if (!m_consulta->IsEmpty()) {
        m_cnpjEmpresa = m_consulta->Fields(0).AsString();
        m_cidadeEmpresa = m_consulta->Fields(1).AsInteger();
    }
    m_consulta->Close();
    montarItens();
    VinculaCodVenda(0);
    // The look-ups above were reads; ending their transaction here lets the session wait for the
    // first edit without holding one open.
    m_conexao->Rollback();
}

// Destroying the object during an edit discards that edit: nothing is committed here. The
// catch-all is needed because an exception leaving a destructor would end the program.
OrcamentoDados::~OrcamentoDados() {
    try {
        liberarEdicao();
        if (m_conexao->InTransaction() || m_conexao->TransactionLost())
            m_conexao->Rollback();
    } catch (...) { // the session may already be gone; the server rolls back with it
    }
}

// A header being inserted counts as current although it is not stored yet, so items added during
// Incluir can take its number. 0 stands for no quote.
int OrcamentoDados::CodVenda() const {
    return (m_vendas->Active() && !m_vendas->IsEmpty()) || m_vendas->State() == TDataSetState::dsInsert
               ? campo(*m_vendas, "CODVENDA").AsInteger()
               : 0;
}

// Both conditions are needed: the stock is kept per location, so a CONSIGNADO quote without a
// location above zero has nowhere to move its items.
bool OrcamentoDados::consignado() const {
    return campo(*m_vendas, "STATUS").AsString() == QString::fromUtf8(kStatusConsignado) &&
           campo(*m_vendas, "ID_ESTOQUE_LOCALIDADE").AsInteger() > 0;
}

void OrcamentoDados::abrirCabecalho(int codVenda) {
    comum::abrir(*m_vendas, QStringLiteral(R"(select * from "ORC" where "CODVENDA" = :c)"),
                 {{QStringLiteral("c"), codVenda}});
}

void OrcamentoDados::abrirItens(int codVenda) {
    comum::abrir(
        *m_itens,
        QStringLiteral(R"(select * from "ITEMORC" where "CODVENDA" = :c order by "N_ITEM", "ID_ITEMORC")"),
        {{QStringLiteral("c"), codVenda}});
}

// During an edit the items alone are reopened, since reopening the header would lose its unposted
// fields. Outside an edit, 0, the navigator or a start date loads a list of quotes, and another
// code loads that one quote. Callers pass -1 for "no quote", which goes through the single-quote
// branch and leaves the screen empty.
void OrcamentoDados::VinculaCodVenda(int codVenda, bool navegador, const QDate& inicio) {
    if (m_editando) {
        abrirItens(CodVenda());
        return;
    }
    if (codVenda == 0 || navegador || inicio.isValid()) {
        // The column holds the time of day too: the server's day is the range up to its next midnight.
        if (inicio.isValid())
            comum::abrir(*m_vendas,
                         QStringLiteral(R"(select * from "ORC" where "DATA" >= :i order by "CODVENDA")"),
                         {{QStringLiteral("i"), QDateTime(inicio, QTime(0, 0))}});
        else
            comum::abrir(*m_vendas, QStringLiteral(R"(select * from "ORC" where "DATA" >= CURRENT_DATE and )"
                                                   R"("DATA" < CURRENT_DATE + 1 order by "CODVENDA")"));
        if (!m_vendas->IsEmpty() && (navegador || codVenda > 0))
            m_vendas->Locate(QStringLiteral("CODVENDA"), codVenda);
    } else {
        abrirCabecalho(codVenda);
    }
    // The items follow the header the cursor ends on, not the requested code. If the navigator
    // asks for 500 and the day's list holds just 510, the items of 510 are loaded. With no header
    // at all the requested code is used, so the item query is still open.
    abrirItens(m_vendas->IsEmpty() ? codVenda : CodVenda());
}

// Calling this during an edit starts nothing and returns the current number. Otherwise it begins
// the transaction that Salvar commits or Cancelar rolls back. The header stays unposted until
// Salvar, while items are posted along the way under the number taken here.
int OrcamentoDados::Incluir() {
    if (m_editando)
        return CodVenda();
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    descricao_filtro.clear();
    aux_cons_prod = 0;
    n_item = 0;
    // Opening with -1 gives the columns of ORC without a row, so that Append works on an empty
    // set.
    abrirCabecalho(-1);
    m_vendas->Append();
    const int numero = m_orcDAO->GetSequence();
    // The server's clock is used, to the second, because the day filters and the consigned date
    // check compare DATA with the server's date. The workstation's clock serves just when the
    // server returns null.
    const QVariant agora = m_conexao->ExecSQLScalar(QStringLiteral("select LOCALTIMESTAMP(0)"));
    campo(*m_vendas, "CODVENDA").SetAsInteger(numero);
    campo(*m_vendas, "AV").SetAsInteger(0);
    campo(*m_vendas, "AP").SetAsInteger(0);
    campo(*m_vendas, "DATA")
        .SetAsDateTime(agora.isNull() ? QDateTime::currentDateTime() : agora.toDateTime());
    // This value is neither of the two choices IncluirItem accepts, so under OPCAO_REVENDA_CONSUMO
    // no item can be appended until the operator has picked one.
    campo(*m_vendas, "REV_CONS").SetAsString(QStringLiteral("VENDA"));
    campo(*m_vendas, "NOME_EMPRESA").SetAsString(m_cnpjEmpresa);
    campo(*m_vendas, "STATUS").SetAsString(QString::fromUtf8(kStatusEmNegociacao));
    if (m_opcoes.Ligada(QStringLiteral("OPCAO_ORCAMENTO_CONSIGNADO")) &&
        MessageDlg(QStringLiteral("Lançar orçamento como CONSIGNADO?"), mtConfirmation, mbYesNo, 0) == mrYes)
        campo(*m_vendas, "STATUS").SetAsString(QString::fromUtf8(kStatusConsignado));
    if (m_opcoes.Ligada(QStringLiteral("OPCAO_ORCAMENTO_FISCAL")))
        campo(*m_vendas, "DESC_PRAZO_VALIDADE").SetAsString(QStringLiteral("3 dias"));
    if (m_sessao.CodVendedor > 0)
        campo(*m_vendas, "CODVEND").SetAsInteger(m_sessao.CodVendedor);
    // Set once the header is filled, so an exception above leaves the object outside edit mode.
    // m_incluindo also postpones the consigned stock moves: item posts and deletes skip them and
    // Salvar makes them together.
    m_editando = true;
    m_incluindo = true;
    abrirItens(numero);
    return numero;
}

// Only one workstation alters or deletes a quote at a time: a second one would move its consigned stock
// again. The lock lives with this session until the edit ends.
bool OrcamentoDados::travarEdicao(int codVenda) {
    if (!talvex::data::comum::travarEdicao(*m_conexao, kClasseTravaOrc, codVenda,
                                           QStringLiteral("Orçamento em edição em outra estação!")))
        return false;
    // The number is kept apart from the header because the header may be reopened, or be empty, by
    // the time the lock is released.
    m_travada = codVenda;
    return true;
}

// Does nothing when no lock is held, so the ends of an edit can call it without asking first; an
// edit begun by Incluir takes no lock.
void OrcamentoDados::liberarEdicao() {
    if (m_travada == 0)
        return;
    const int cod = m_travada;
    // Cleared before the call, so that a release that raises is not tried again later, for
    // instance by the destructor.
    m_travada = 0;
    talvex::data::comum::liberarEdicao(*m_conexao, kClasseTravaOrc, cod);
}

// The same-day rule for consigned quotes is judged by the server's date, so a workstation with a
// wrong clock does not change the outcome unless the server returns null.
QDate OrcamentoDados::hojeNoServidor() {
    const QVariant hoje = m_conexao->ExecSQLScalar(QStringLiteral("select CURRENT_DATE"));
    return hoje.isNull() ? QDate::currentDate() : hoje.toDate();
}

bool OrcamentoDados::UsuarioRestrito() {
    // With the option off nobody is restricted and the server is not asked. In PostgreSQL, MEMBER
    // counts direct and indirect membership, and a superuser counts as a member of every role, so
    // a superuser is not restricted here.
    if (!m_opcoes.Ligada(QStringLiteral("OPCAO_RESTRINGE_USUARIO_ORCAMENTO")))
        return false;
    // The group as the server knows it, as the login reads it.
    return m_conexao
        ->ExecSQLScalar(QStringLiteral("select pg_has_role(session_user, 'user', 'MEMBER') and "
                                       "not pg_has_role(session_user, 'admin', 'MEMBER')"))
        .toBool();
}

// The current quote as stored now, under this session's lock; false with its message when it may not be
// altered or deleted.
bool OrcamentoDados::abrirParaEdicao(bool exclusao) {
    // The number is read before the header is reopened. The lock comes next and the fresh
    // transaction after it: a header read before the lock could already have been changed by the
    // workstation that held it.
    const int numero = CodVenda();
    if (!travarEdicao(numero))
        return false;
    m_conexao->Rollback();
    m_conexao->StartTransaction();
    abrirCabecalho(numero);
    QString aviso;
    // The first check that applies decides the message. A CONSIGNADO quote issued yesterday, for
    // example, is refused to Alterar, while Excluir refuses it just to a restricted user.
    const QString status = m_vendas->IsEmpty() ? QString() : campo(*m_vendas, "STATUS").AsString();
    if (m_vendas->IsEmpty())
        aviso = QStringLiteral("Orçamento não encontrado!");
    else if (status == QLatin1String("FINALIZADO"))
        aviso = QStringLiteral("Não é possível editar ou excluir com status FINALIZADO");
    else if (exclusao && status == QString::fromUtf8(kStatusConsignado) && UsuarioRestrito())
        aviso = QStringLiteral("Não é possível excluir com status CONSIGNADO");
    else if (!exclusao && status == QString::fromUtf8(kStatusConsignado) &&
             hojeNoServidor() > campo(*m_vendas, "DATA").AsDate())
        aviso = QStringLiteral("Para CONSIGNADO a alteração é permitida somente no mesmo dia da emissão!");
    if (aviso.isEmpty())
        return true;
    // On refusal the transaction and the lock end before the message box opens, so other
    // workstations do not wait while the operator reads it. The quote is then reloaded to show its
    // stored state, and that read is closed too.
    m_conexao->Rollback();
    liberarEdicao();
    ApplicationMessageBox(aviso, QStringLiteral("Atenção"), MB_ICONWARNING);
    abrirCabecalho(numero);
    abrirItens(numero);
    m_conexao->Rollback();
    return false;
}

bool OrcamentoDados::Alterar() {
    if (m_editando || !m_vendas->Active() || m_vendas->IsEmpty())
        return false;
    if (!abrirParaEdicao(false))
        return false;
    const int numero = CodVenda();
    m_vendas->Edit();
    campo(*m_vendas, "AV").SetAsInteger(0);
    campo(*m_vendas, "AP").SetAsInteger(0);
    descricao_filtro.clear();
    aux_cons_prod = 0;
    abrirItens(numero);
    // Numbering goes on from the stored items. abrirItens sorts by N_ITEM, so the last row carries
    // the highest number: with items 1, 2 and 3 n_item becomes 3 and the next insert gets 4.
    // Without items it stays 0 and the next is 1.
    n_item = 0;
    if (!m_itens->IsEmpty()) {
        m_itens->Last();
        n_item = campo(*m_itens, "N_ITEM").AsInteger();
    }
    m_editando = true;
    // With this false, each item post or delete moves its consigned stock at once, inside the
    // edit's transaction.
    m_incluindo = false;
    return true;
}

bool OrcamentoDados::Salvar() {
    if (!m_editando)
        return false;
    if (!itens_orcamento::ClienteEVendedorInformados(*m_vendas))
        return false;
    // A row still being typed is posted first, so the loop below includes its quantity and the
    // totals are refreshed before the header is stored.
    if (editandoLinha(*m_itens))
        PostarItem();
    // A failed move or write undoes the save's own moves and leaves the edit open for the desk to decide.
    m_conexao->RunInSavepoint([&] {
        // The loop is for a new quote alone. For an altered one antesDePostar and the BeforeDelete
        // handler have already moved the differences, and moving the full quantities here would
        // count them twice.
        if (m_incluindo && consignado())
            for (m_itens->First(); !m_itens->Eof(); m_itens->Next())
                moverConsignado(campo(*m_itens, "CODPROD").AsInteger(),
                                comum::numero(campo(*m_itens, "ITEMVEN_QTDE")), true, "0");
        m_vendas->Post();
    });
    // The commit comes before the flags are cleared and the lock is dropped. If it raises, the
    // edit stays open, and the next workstation to get the lock reads the committed quote.
    m_conexao->Commit();
    encerrarEdicao();
    liberarEdicao();
    return true;
}

bool OrcamentoDados::Excluir() {
    if (m_editando || !m_vendas->Active() || m_vendas->IsEmpty())
        return false;
    if (!abrirParaEdicao(true))
        return false;
    // The question comes after abrirParaEdicao, so the quote stays locked while the operator
    // decides and the answer applies to the state just checked.
    if (MessageDlg(QStringLiteral("Atenção: Confirma exclusão do orçamento?"), mtConfirmation, mbYesNo, 0) !=
        mrYes) {
        liberarEdicao();
        return false;
    }
    const int numero = CodVenda();
    try {
        abrirItens(numero);
        // Takes back from the location what the quote had put there. These moves and the DELETADO
        // mark below share one transaction, so neither is stored without the other. The quote's
        // rows themselves stay in the tables.
        if (consignado())
            for (m_itens->First(); !m_itens->Eof(); m_itens->Next())
                moverConsignado(campo(*m_itens, "CODPROD").AsInteger(),
                                comum::numero(campo(*m_itens, "ITEMVEN_QTDE")), false, "3");
        m_vendas->Edit();
        campo(*m_vendas, "DELETADO").SetAsBoolean(true);
        m_vendas->Post();
        m_conexao->Commit();
    } catch (const ERUVeException& e) {
        // A failed Post leaves the header in edit, so that edit is dropped before the rollback and
        // the reload.
        if (editandoLinha(*m_vendas))
            m_vendas->Cancel();
        m_conexao->Rollback();
        liberarEdicao();
        ShowMessage(QStringLiteral("Erro ao excluir: ") + e.Message());
        VinculaCodVenda(numero);
        m_conexao->Rollback(); // no read of the quote stays open between edits
        return false;
    }
    liberarEdicao();
    VinculaCodVenda(-1);
    m_conexao->Rollback();
    return true;
}

void OrcamentoDados::Cancelar() {
    // Read before the header is cancelled. A new quote has nothing stored to return to, so the
    // screen is left without a quote.
    const int numero = m_incluindo ? -1 : CodVenda();
    if (editandoLinha(*m_itens))
        m_itens->Cancel();
    if (editandoLinha(*m_vendas))
        m_vendas->Cancel();
    // Undoes the items posted during the edit and the stock moves made with them, not just the
    // rows still being typed.
    m_conexao->Rollback();
    // Has to come before VinculaCodVenda, which during an edit would reload the items and leave
    // the header as it is.
    encerrarEdicao();
    liberarEdicao();
    VinculaCodVenda(numero);
}

void OrcamentoDados::encerrarEdicao() {
    m_editando = false;
    m_incluindo = false;
    // Drops the cached states of customer and issuing company, so the next edit reads them again
    // even for the same customer.
    m_destino = Destino();
}

void OrcamentoDados::SairVendedor() {
    if (!m_editando || campo(*m_vendas, "CODVEND").IsNull())
        return;
    TModeloDAOEstoqueLocalidade localidade(*m_base.Consulta);
    campo(*m_vendas, "ID_ESTOQUE_LOCALIDADE")
        .SetAsInteger(localidade.Consultar(campo(*m_vendas, "CODVEND").AsString()));
    if (campo(*m_vendas, "STATUS").AsString() == QString::fromUtf8(kStatusConsignado) &&
        MessageDlg(QStringLiteral("Deseja importar itens abaixo do estoque mínimo?"), mtConfirmation, mbYesNo,
                   0) == mrYes)
        ImportarItensAbaixoDoMinimo();
}

void OrcamentoDados::ImportarItensAbaixoDoMinimo() {
    if (!m_editando)
        return;
    TModeloDAOEstoqueProduto estoque(*m_base.EstoqueProduto);
    estoque.ConsultarEstMin(campo(*m_vendas, "ID_ESTOQUE_LOCALIDADE").AsString());
    TDBQuery& minimos = *m_base.EstoqueProduto;
    for (minimos.First(); !minimos.Eof(); minimos.Next()) {
        const QString codigo = campo(minimos, "ID_PRODUTO").AsString();
        // AdicionaProduto takes no quantity, so the missing amount travels in this member: a
        // minimum of 10 with 4 in stock adds the item with 6.
        m_qtdeMinimaFaltante =
            comum::numero(campo(minimos, "QTDE_MINIMA")) - comum::numero(campo(minimos, "QTDE"));
        // "codigoID" compares the text with the product code alone, so a barcode equal to the
        // number cannot be picked. AdicionaProduto searches with the session's own query, which
        // leaves the cursor of this loop alone.
        AdicionaProduto(codigo, QStringLiteral("codigoID"), TAddProduto::adProdutoEstoque);
    }
    minimos.Close();
}

// A move of the quote's location stock and its product-log row, in the edit's transaction. Only consigned
// quotes with a location move, and only products that control stock.
void OrcamentoDados::moverConsignado(int codProd, double qtde, bool soma, const char* codigoLog) {
    // The zero test keeps an edit that leaves the quantity unchanged from writing a log row
    // without a move. qtde may be negative when a quantity was lowered.
    if (!consignado() || qtde == 0 || !m_produtoDAO->ControlarEstoque(codProd))
        return;
    const int localidade = campo(*m_vendas, "ID_ESTOQUE_LOCALIDADE").AsInteger();
    // Both balances are read before AtualizarEstoque because the log row records the stock as it
    // was before the move.
    const double antesLocal = m_produtoDAO->RecuperaEstoqueLocalidade(codProd, localidade);
    const double antesPrincipal = m_produtoDAO->RecuperaEstoque(codProd, false);
    m_produtoDAO->AtualizarEstoque(codProd, qtde, 0, soma ? TTipoOperacao::opSoma : TTipoOperacao::opSubtrai,
                                   TOrigemOperacao::orConsignado, true, localidade);
    m_produtoDAO->AtualizarLogProduto(
        {QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), m_sessao.Usuario,
         QString::fromLatin1(codigoLog), QString::fromUtf8(kStatusConsignado), QString::number(CodVenda()),
         QString::number(localidade), numeroLogOrc(qtde), numeroLogOrc(antesLocal),
         numeroLogOrc(antesPrincipal)},
        codProd, false);
}

} // namespace talvex::commerce
