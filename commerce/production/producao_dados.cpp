/*
 * Carries one production order from draft to finish over a single connection, with the order in
 * one dataset and its supplies, routing and machines reloaded around it. Novo or Editar puts that
 * dataset in insert or edit state; prepararGravacao then checks and completes the row before
 * Salvar, Iniciar or Atualizar posts and commits it. Editar opens a transaction whose row lock
 * lasts until the save or a rollback, and notes the status and produced quantity that later steps
 * put back. A failed post or stock step goes through desfazer, which rolls back before reloading.
 */
#include "commerce/production/producao_dados.h"

#include "commerce/production/production_exceptions.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace talvex::commerce {

namespace {

const QString kCampoCodOrdem = QStringLiteral("CODORDPROD");
const QString kCampoStatusOrdem = QStringLiteral("STATUS");
const QString kCampoQtdeProduzida = QStringLiteral("QTDE_PRODUZIDA");

double arredondado5(double v) {
    return std::round(v * 1e5) / 1e5;
}

bool ordemEncerrada(const QString& status) {
    return status == QStringLiteral("FINALIZADO") || status == QStringLiteral("CANCELADO");
}

// The server's own sentence, without its severity, context lines and code: what the operator reads.
QString mensagemDoServidor(const QString& mensagem) {
    // "ERROR:  Saldo insuficiente [SQLSTATE P0001]" followed by context lines ends as "Saldo
    // insuficiente". The code is cut at its last occurrence, so the same words inside the sentence
    // itself would survive.
    QString t = mensagem.section(u'\n', 0, 0).trimmed();
    const qsizetype codigo = t.lastIndexOf(QStringLiteral(" [SQLSTATE "));
    if (codigo >= 0)
        t.truncate(codigo);
    for (const QString& nivel : {QStringLiteral("ERROR:"), QStringLiteral("ERRO:")})
        if (t.startsWith(nivel))
            t = t.mid(nivel.size()).trimmed();
    return t;
}

// Fifteen significant digits keep the noise of a double out of the text: 0.1 + 0.2 is written
// "0.3". The decimal mark is a point whatever the workstation's locale.
QString textoDoNumero(double v) {
    return QString::number(v, 'g', 15);
}

} // namespace

ProducaoDados::ProducaoDados(TDBConnection& conexao, const QString& operador)
    : m_conexao(conexao), m_operador(operador) {
    // The queries share the connection, so they read inside whatever transaction Editar or Iniciar
    // has open. The data sources keep plain pointers to them; being declared after the queries in
    // the class, they are destroyed first.
    for (auto* q : {&m_lista, &m_ordem, &m_itens, &m_roteiro, &m_maquinas, &m_aux})
        *q = std::make_unique<TDBQuery>(&m_conexao);
    m_lista->PageSize = 200;
    m_ordem->UpdateTable = QStringLiteral("ORDPROD");
    m_fonteLista = std::make_unique<TDataSource>(m_lista.get());
    m_fonteOrdem = std::make_unique<TDataSource>(m_ordem.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
    m_fonteRoteiro = std::make_unique<TDataSource>(m_roteiro.get());
    m_fonteMaquinas = std::make_unique<TDataSource>(m_maquinas.get());
}

// Defined here because the header merely forward-declares TDBQuery and TDataSource, and unique_ptr
// needs the complete types to delete them.
ProducaoDados::~ProducaoDados() = default;

void ProducaoDados::Pesquisar() {
    // DAO is public and keeps its fields between calls, so a lot listing made earlier could
    // otherwise still narrow the order list.
    DAO.SomenteLote = false;
    DAO.Consultar(*m_lista);
}

// Callers pass 0 or -1 for "no order": the result then has the table's columns but no row, which
// is enough to show blanks or to append to.
void ProducaoDados::abrirOrdem(int codOrdProd) {
    m_ordem->Close();
    m_ordem->SQL.SetText(QStringLiteral(R"(select * from "ORDPROD" where "CODORDPROD" = :cod)"));
    m_ordem->ParamByName(QStringLiteral("cod")).SetValue(codOrdProd);
    m_ordem->Open();
}

void ProducaoDados::atualizarDetalhes() {
    // With no current order the number is "0", so the details are queried for that number and do
    // not keep the rows of the order shown before.
    DAO.CodOrdProd = QString::number(CodOrdemAtual());
    DAO.ConsultarItemOrdProd(*m_itens, false);
    DAO.ConsultarRoteiroOrdProd(*m_roteiro);
    DAO.ConsultarMaquinasOrdProd(*m_maquinas);
}

void ProducaoDados::Mostrar(int codOrdProd) {
    abrirOrdem(codOrdProd);
    atualizarDetalhes();
}

int ProducaoDados::CodOrdemAtual() const {
    // An order being added has no stored row yet but already has its number, hence the insert
    // state is let through even when the dataset reports empty. Callers read 0 as "no order".
    if (!m_ordem->Active() || (m_ordem->IsEmpty() && !Incluindo()))
        return 0;
    return m_ordem->FieldByName(kCampoCodOrdem).AsInteger();
}

bool ProducaoDados::Incluindo() const {
    return m_ordem->State() == TDataSetState::dsInsert;
}

bool ProducaoDados::Editando() const {
    return m_ordem->State() == TDataSetState::dsEdit;
}

void ProducaoDados::Novo() {
    abrirOrdem(-1);
    m_ordem->Append();
    TDBQuery& o = *m_ordem;
    // The number is drawn before the row exists, because the details and the lot of a mixture
    // order are built from it. A draft that is given up leaves a gap in the sequence.
    o.FieldByName(kCampoCodOrdem).SetAsInteger(int(DAO.GetSequence(m_conexao)));
    const QDateTime agora = QDateTime::currentDateTime();
    // Cuts the milliseconds: 14:03:27.481 is stored as 14:03:27.
    o.FieldByName(QStringLiteral("DATA_EMISSAO")).SetAsDateTime(agora.addMSecs(-agora.time().msec()));
    o.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_operador);
    o.FieldByName(kCampoQtdeProduzida).SetAsFloat(0);
    if (ProducaoPropria) {
        DAO.GetIdCliente(CnpjEmpresa, *m_aux);
        // When the company is not found among the customers the field stays blank, and Iniciar
        // asks for the customer later.
        if (!m_aux->IsEmpty()) {
            o.FieldByName(QStringLiteral("CODCLI"))
                .SetAsInteger(m_aux->FieldByName(QStringLiteral("CODCLI")).AsInteger());
            o.FieldByName(QStringLiteral("NOME_CLIENTE"))
                .SetAsString(m_aux->FieldByName(QStringLiteral("RAZAOSOC")).AsString());
        }
        m_aux->Close();
    }
    m_qtdeProduzidaAnterior = 0;
    atualizarDetalhes();
}

void ProducaoDados::DefinirProduto(int codProd) {
    m_aux->Close();
    m_aux->SQL.SetText(QStringLiteral(R"(select "DESCRICAO" from "CADPROD" where "CODPROD" = :cod)"));
    m_aux->ParamByName(QStringLiteral("cod")).SetValue(codProd);
    m_aux->Open();
    // Raised before the order is touched, so an unknown code leaves the previous product and
    // description in place. m_aux may stay open then; its users close it before setting new SQL.
    if (m_aux->IsEmpty())
        throw EProducao(QStringLiteral("Produto %1 não cadastrado!").arg(codProd));
    m_ordem->FieldByName(QStringLiteral("CODPROD")).SetAsInteger(codProd);
    m_ordem->FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))
        .SetAsString(m_aux->FieldByName(QStringLiteral("DESCRICAO")).AsString());
    m_aux->Close();
}

// A filling order takes its lot from the dialog, the other types get one made from numbers.
// Returning without a lot is no error here: prepararGravacao checks the field again and raises the
// message.
void ProducaoDados::obterLote() {
    TDBQuery& o = *m_ordem;
    const QString tipo = o.FieldByName(QStringLiteral("TIPO_ORDEM")).AsString();
    const QString cod = QString::number(o.FieldByName(kCampoCodOrdem).AsInteger());
    if (tipo == QStringLiteral("ENVASE")) {
        QString lote;
        double saldo = 0;
        if (!VincularLote || !VincularLote(lote, saldo))
            return;
        // The lot's balance is in kilograms: the filling order's units weigh the product's net weight.
        m_aux->Close();
        m_aux->SQL.SetText(QStringLiteral(
            R"(select coalesce("PESO_LIQUIDO", 0) as p from "CADPROD" where "CODPROD" = :cod)"));
        m_aux->ParamByName(QStringLiteral("cod")).SetValue(o.FieldByName(QStringLiteral("CODPROD")).Value());
        m_aux->Open();
        const double peso = m_aux->IsEmpty() ? 0 : m_aux->Fields(0).AsFloat();
        m_aux->Close();
        // Planned units times net weight must fit the lot: 40 units of 0.5 kg need 20 kg, so a
        // balance of 19.9 is refused and one of exactly 20 passes.
        if (arredondado5(o.FieldByName(QStringLiteral("QTDE")).AsFloat() * peso) > arredondado5(saldo))
            throw EProducao(QStringLiteral("Qtde Prevista maior que o saldo restante!"));
        o.FieldByName(QStringLiteral("LOTE")).SetAsString(lote);
    } else if (tipo == QStringLiteral("MISTURA") || tipo == QStringLiteral("OUTROS")) {
        // Order 57 for product 12 gets lot "57" under own production and "5700012" otherwise.
        o.FieldByName(QStringLiteral("LOTE"))
            .SetAsString(ProducaoPropria ? cod
                                         : cod + QStringLiteral("000") +
                                               o.FieldByName(QStringLiteral("CODPROD")).AsString());
    }
}

// Runs before the row is posted, so an exception here leaves the order open on the screen with
// what was typed. It needs the dataset in insert or edit state, since it writes fields.
void ProducaoDados::prepararGravacao() {
    TDBQuery& o = *m_ordem;
    if (o.FieldByName(QStringLiteral("TIPO_ORDEM")).AsString().isEmpty())
        throw EProducao(QStringLiteral("Selecione o Tipo de Ordem!"));
    // A lot already on the order is kept, so saving again neither reopens the dialog nor
    // renumbers. The second test catches a dialog that was cancelled or is not connected.
    if (o.FieldByName(QStringLiteral("LOTE")).AsString().isEmpty())
        obterLote();
    if (o.FieldByName(QStringLiteral("LOTE")).AsString().isEmpty())
        throw EProducao(QStringLiteral("Vincular o Número do Lote!"));
    o.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_operador);
    if (o.FieldByName(kCampoStatusOrdem).AsString().isEmpty())
        o.FieldByName(kCampoStatusOrdem).SetAsString(QStringLiteral("NÃO INICIADO"));
    // The customer's name as registered, whether its code was typed or picked.
    if (!o.FieldByName(QStringLiteral("CODCLI")).IsNull()) {
        m_aux->Close();
        m_aux->SQL.SetText(QStringLiteral(R"(select "RAZAOSOC" from "CADCLI" where "CODCLI" = :cod)"));
        m_aux->ParamByName(QStringLiteral("cod")).SetValue(o.FieldByName(QStringLiteral("CODCLI")).Value());
        m_aux->Open();
        if (m_aux->IsEmpty())
            throw EProducao(QStringLiteral("Cliente %1 não cadastrado!")
                                .arg(o.FieldByName(QStringLiteral("CODCLI")).AsInteger()));
        o.FieldByName(QStringLiteral("NOME_CLIENTE")).SetAsString(m_aux->Fields(0).AsString());
        m_aux->Close();
    }
    // The list shows the description the order keeps: it follows the product register at every save.
    if (!o.FieldByName(QStringLiteral("CODPROD")).IsNull())
        DefinirProduto(o.FieldByName(QStringLiteral("CODPROD")).AsInteger());
}

// Taken after prepararGravacao and before the post, so that desfazer can refill a new order with
// its completed values.
QVariantMap ProducaoDados::valoresDaOrdem() const {
    QVariantMap v;
    for (int i = 0; i < m_ordem->FieldCount(); ++i)
        v.insert(m_ordem->Fields(i).FieldName(), m_ordem->Fields(i).Value());
    return v;
}

void ProducaoDados::desfazer(int codOrdProd, const QVariantMap& valores, bool incluindo) {
    // The rollback comes first: PostgreSQL refuses further statements in a failed transaction, and
    // the queries below would fail too.
    if (m_conexao.InTransaction())
        m_conexao.Rollback();
    if (!incluindo) {
        // The order as stored: nothing of the failed step remains.
        Mostrar(codOrdProd);
        return;
    }
    // A new order is typed again as it was, so the operator can correct and retry.
    abrirOrdem(-1);
    m_ordem->Append();
    // CODORDPROD is among the values put back, so the retry keeps the number drawn in Novo.
    // EXPLODIDA is not carried over to the retyped row.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (it.key() != QStringLiteral("EXPLODIDA"))
            m_ordem->FieldByName(it.key()).SetValue(it.value());
    atualizarDetalhes();
}

void ProducaoDados::Salvar() {
    if (!Incluindo() && !Editando())
        return;
    prepararGravacao();
    // State, number and values are read before the post, because the dataset may no longer be in
    // insert or edit state when desfazer needs them.
    const bool incluindo = Incluindo();
    const int cod = CodOrdemAtual();
    const QVariantMap valores = valoresDaOrdem();
    if (!incluindo) {
        // Status and produced quantity change only through the update.
        m_ordem->FieldByName(kCampoStatusOrdem).SetValue(m_statusAnterior);
        m_ordem->FieldByName(kCampoQtdeProduzida).SetAsFloat(m_qtdeProduzidaAnterior);
    }
    try {
        m_ordem->Post();
        m_conexao.Commit();
    } catch (...) {
        desfazer(cod, valores, incluindo);
        throw;
    }
    Mostrar(cod);
}

double ProducaoDados::Iniciar(const QString& qtdePrevista) {
    TDBQuery& o = *m_ordem;
    const bool incluindo = Incluindo();
    // Tests the status noted when editing began, not the field, which the operator may have
    // changed on the screen since. The EXPLODIDA flag additionally keeps an order from being
    // exploded twice.
    if (!incluindo && !(Editando() && m_statusAnterior == QStringLiteral("NÃO INICIADO") &&
                        !o.FieldByName(QStringLiteral("EXPLODIDA")).AsBoolean()))
        throw EProducao(QStringLiteral("A ordem de produção já foi iniciada."));
    double qtde = 0;
    try {
        qtde = TModeloDAOProducao::Numero(qtdePrevista, QStringLiteral("Qtde Prevista"));
    } catch (const ERUVeException&) {
        qtde = 0; // no number: the check below asks for it
    }
    // The quantity must be in the row before prepararGravacao, where obterLote weighs it against
    // the lot's balance.
    o.FieldByName(QStringLiteral("QTDE")).SetAsFloat(qtde);
    // The missing entries are gathered into one message, so the operator sees them together
    // instead of one per attempt.
    QString faltas;
    if (o.FieldByName(QStringLiteral("CODPROD")).IsNull())
        faltas += QStringLiteral("Informe o Produto Acabado / Mistura\n");
    if (o.FieldByName(QStringLiteral("CODCLI")).IsNull())
        faltas += QStringLiteral("Informe a Razão Social do Cliente\n");
    if (arredondado5(qtde) == 0)
        faltas += QStringLiteral("Informe a Qtde Prevista\n");
    if (!faltas.isEmpty())
        throw EProducao(faltas);
    prepararGravacao();
    const int cod = CodOrdemAtual();
    const QString tipo = o.FieldByName(QStringLiteral("TIPO_ORDEM")).AsString();
    const QVariantMap valores = valoresDaOrdem();
    double falta = 0;
    try {
        m_conexao.StartTransaction();
        // The row is posted before the explosion because IniciarOrdem is given just the order's
        // number, and finds the new row through the same uncommitted transaction.
        o.Post();
        DAO.CodOrdProd = QString::number(cod);
        DAO.CodProdAcab = o.FieldByName(QStringLiteral("CODPROD")).AsString();
        DAO.QtdeProduzir = textoDoNumero(qtde);
        falta = DAO.IniciarOrdem(m_conexao, tipo == QStringLiteral("MISTURA")  ? TTipoOrdem::toMistura
                                            : tipo == QStringLiteral("ENVASE") ? TTipoOrdem::toEnvase
                                                                               : TTipoOrdem::toOutros);
        m_conexao.Commit();
    } catch (const EDatabaseError& e) {
        // Rolls back and restores the screen before the error leaves, then reduces the server's
        // text to its sentence. Errors of other kinds pass through the second handler unchanged.
        desfazer(cod, valores, incluindo);
        throw EProducao(mensagemDoServidor(e.Message()));
    } catch (...) {
        desfazer(cod, valores, incluindo);
        throw;
    }
    // The commit released the row lock, so the order is reloaded and locked again by Editar before
    // the operator goes on with it.
    Mostrar(cod);
    Editar();
    m_qtdeProduzidaAnterior = 0;
    return falta;
}

void ProducaoDados::Editar() {
    const int cod = CodOrdemAtual();
    if (!cod || Incluindo() || Editando())
        return;
    const auto recusar = [] {
        throw EProducao(QStringLiteral("Ordem com status FINALIZADO ou CANCELADO não é permitido alteração!"),
                        QStringLiteral("Atenção"));
    };
    // A first look at the row on the screen refuses closed orders without opening a transaction.
    // It may be out of date, so the test is repeated below once the lock is held.
    if (ordemEncerrada(m_ordem->FieldByName(kCampoStatusOrdem).AsString()))
        recusar();
    if (m_conexao.InTransaction())
        m_conexao.Rollback(); // only reads are open here
    m_conexao.StartTransaction();
    try {
        // Held until the save or the cancel: a second workstation is told at once.
        m_conexao.ExecSQLScalar(
            QStringLiteral(R"(select 1 from "ORDPROD" where "CODORDPROD" = :cod for update nowait)"),
            {{QStringLiteral("cod"), cod}});
    } catch (const EDatabaseError& e) {
        m_conexao.Rollback();
        // 55P03 is PostgreSQL's lock_not_available, which "nowait" raises when another transaction
        // holds the row.
        if (e.SqlState() == QStringLiteral("55P03"))
            throw EProducao(QStringLiteral("A ordem %1 está sendo alterada em outra estação. Tente de novo "
                                           "depois que ela for gravada ou cancelada lá.")
                                .arg(cod),
                            QStringLiteral("Atenção"));
        throw EProducao(mensagemDoServidor(e.Message()));
    }
    // The row as it is now, under the lock.
    Mostrar(cod);
    // Another station may have closed or deleted the order between the first look and the lock. On
    // success the transaction stays open, and the save or CancelarEdicao ends it.
    if (m_ordem->IsEmpty() || ordemEncerrada(m_ordem->FieldByName(kCampoStatusOrdem).AsString())) {
        m_conexao.Rollback();
        recusar();
    }
    m_ordem->Edit();
    // The baseline comes from the row read under the lock, so no other station can change it while
    // Salvar, Iniciar, Atualizar and RestaurarQtdeProduzida rely on it.
    m_statusAnterior = m_ordem->FieldByName(kCampoStatusOrdem).AsString();
    m_qtdeProduzidaAnterior = m_ordem->FieldByName(kCampoQtdeProduzida).AsFloat();
}

void ProducaoDados::Atualizar() {
    if (!Editando())
        return;
    TDBQuery& o = *m_ordem;
    prepararGravacao();
    const int cod = CodOrdemAtual();
    // The chosen status and quantity are copied out before the fields are reset. With 100 produced
    // so far and 150 typed, the row is posted with 100, the DAO gets "150", and the database adds
    // the difference of 50.
    const QString status = o.FieldByName(kCampoStatusOrdem).AsString();
    const double produzida = o.FieldByName(kCampoQtdeProduzida).AsFloat();
    // The row is saved with the status and quantity it holds; the stock step then moves both.
    o.FieldByName(kCampoStatusOrdem).SetValue(m_statusAnterior);
    o.FieldByName(kCampoQtdeProduzida).SetAsFloat(m_qtdeProduzidaAnterior);
    DAO.CodOrdProd = QString::number(cod);
    DAO.CodProdAcab = o.FieldByName(QStringLiteral("CODPROD")).AsString();
    DAO.QtdeProduzida = textoDoNumero(produzida);
    // A status not named here, such as "NÃO INICIADO", becomes spTodos, for which AtualizarEstoque
    // moves nothing; the other fields are still saved.
    DAO.StatusProducao = status == QStringLiteral("AGUARDANDO ESTOQUE") ? TStatusProducao::spAguardandoEstoque
                         : status == QStringLiteral("CANCELADO")        ? TStatusProducao::spCancelado
                         : status == QStringLiteral("EM PRODUÇÃO")      ? TStatusProducao::spEmProducao
                         : status == QStringLiteral("FINALIZADO")       ? TStatusProducao::spFinalizado
                                                                        : TStatusProducao::spTodos;
    try {
        o.Post();
        DAO.AtualizarEstoque(m_conexao);
        m_conexao.Commit();
    } catch (const EDatabaseError& e) {
        // No values are passed because the order already exists: it is reloaded as stored, out of
        // edit, and its lock is gone with the rollback.
        desfazer(cod, {}, false);
        throw EProducao(mensagemDoServidor(e.Message()));
    } catch (...) {
        desfazer(cod, {}, false);
        throw;
    }
    Mostrar(cod);
}

void ProducaoDados::AlternarFase() {
    if ((!Incluindo() && !Editando()) || !m_roteiro->Active() || m_roteiro->IsEmpty())
        return;
    const int fase = m_roteiro->FieldByName(QStringLiteral("CODROTEIRO_ORDPROD")).AsInteger();
    // Nothing is committed here, so during an edit the flip belongs to Editar's transaction and
    // CancelarEdicao undoes it. A null USA_SEQ counts as false, and its first flip gives true.
    m_conexao.ExecSQL(
        QStringLiteral(R"(update "ROTEIRO_ORDPROD" set "USA_SEQ" = not coalesce("USA_SEQ", false) )"
                       R"(where "CODROTEIRO_ORDPROD" = :fase and "CODORDPROD" = :ordem)"),
        {{QStringLiteral("fase"), fase}, {QStringLiteral("ordem"), CodOrdemAtual()}});
    DAO.CodOrdProd = QString::number(CodOrdemAtual());
    DAO.ConsultarRoteiroOrdProd(*m_roteiro);
    // Reopening the query loses the position, so the cursor is put back on the step that was
    // flipped.
    m_roteiro->Locate(QStringLiteral("CODROTEIRO_ORDPROD"), fase);
}

void ProducaoDados::RestaurarQtdeProduzida() {
    if (Editando())
        m_ordem->FieldByName(kCampoQtdeProduzida).SetAsFloat(m_qtdeProduzidaAnterior);
}

void ProducaoDados::CancelarEdicao() {
    // Both values are read before Cancel ends the insert state. A cancelled new order was never
    // stored, so the screen goes to "no order" instead of its number.
    const bool incluindo = Incluindo();
    const int cod = CodOrdemAtual();
    m_ordem->Cancel();
    if (m_conexao.InTransaction())
        m_conexao.Rollback();
    Mostrar(incluindo ? 0 : cod);
}

void ProducaoDados::Excluir() {
    const int cod = CodOrdemAtual();
    if (!cod || Incluindo() || Editando())
        return;
    try {
        if (m_conexao.InTransaction())
            m_conexao.Rollback();
        m_conexao.StartTransaction();
        // Without this lock the delete would wait for as long as another station keeps the order
        // in edit; "nowait" makes it fail at once.
        m_conexao.ExecSQLScalar(
            QStringLiteral(R"(select 1 from "ORDPROD" where "CODORDPROD" = :cod for update nowait)"),
            {{QStringLiteral("cod"), cod}});
        m_conexao.ExecSQL(QStringLiteral(R"(delete from "ORDPROD" where "CODORDPROD" = :cod)"),
                          {{QStringLiteral("cod"), cod}});
        m_conexao.Commit();
    } catch (const ERUVeException& e) {
        m_conexao.Rollback();
        throw EProducao(QStringLiteral("Erro ao excluir: ") + mensagemDoServidor(e.Message()),
                        QStringLiteral("Atenção"));
    }
    Mostrar(0);
}

} // namespace talvex::commerce
