/*
 * Keeps one agenda and its appointments in memory while they are browsed or edited, over a
 * database session of its own. Abrir reads the list of codes, and the movement methods step
 * through it, handing a code to carregar, which fills the employee and the items. Incluir or
 * Alterar starts an edit; item changes then touch only m_itens until Salvar writes them in one
 * transaction or Cancelar drops them. m_editando also governs the transaction: reads roll back
 * while browsing but leave it open during an edit.
 */
#include "comm/agenda_dados.h"

#include "comm/comm_exceptions.h"
#include "data/conexao_paralela.h"
#include "finance/movimentos.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDebug>
#include <algorithm>

namespace talvex::comm {

// Being done wins over being late. The limit is inclusive: an appointment for 14:00 is still
// Padrao at 13:59 and turns Vermelho at 14:00 exactly. One without a valid date never turns red.
CorCompromisso CorDoCompromisso(const ItemAgenda& item, const QDateTime& agora) {
    if (item.EFETIVADO)
        return CorCompromisso::Verde;
    if (item.DATA_COMPROMISSO.isValid() && item.DATA_COMPROMISSO <= agora)
        return CorCompromisso::Vermelho;
    return CorCompromisso::Padrao;
}

AgendaDados::AgendaDados(TDBConnection& trabalho)
    : m_trabalho(trabalho), m_sessao(talvex::data::SessaoPropria(trabalho, QStringLiteral("agenda"))) {
    m_sessao->Connect();
}

AgendaDados::~AgendaDados() {
    if (m_sessao && m_sessao->Connected()) {
        // An exception leaving a destructor would end the program, so failures here are swallowed.
        // An unfinished inclusion needs Cancelar, because its code is already committed and a
        // plain rollback would not give it back.
        try {
            if (m_inserindo)
                Cancelar();
            else
                m_sessao->Rollback();
        } catch (...) {
        }
    }
}

QList<QPair<int, QString>> AgendaDados::Funcionarios() {
    QList<QPair<int, QString>> r;
    TDBQuery q(m_sessao.get());
    q.SQL.SetText(QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" order by "NOME", "CODVEND")"));
    try {
        q.Open();
    } catch (const ERUVeException& e) {
        // A login without the employees' rights keeps the agendas it may see; the list stays empty.
        qWarning().noquote() << QStringLiteral("Agenda: funcionários não lidos:") << e.Message();
        if (!m_editando)
            m_sessao->Rollback();
        return r;
    }
    for (q.First(); !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("CODVEND")).AsInteger(),
                  q.FieldByName(QStringLiteral("NOME")).AsString()});
    q.Close();
    // Ends the read transaction, but only while browsing: during an edit the same transaction
    // holds the lock taken by Alterar.
    if (!m_editando)
        m_sessao->Rollback();
    return r;
}

void AgendaDados::Abrir() {
    m_codigos.clear();
    TDBQuery q(m_sessao.get());
    q.SQL.SetText(QStringLiteral(R"(select "CODAGENDA" from "AGENDA" order by "CODAGENDA")"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        m_codigos.append(q.FieldByName(QStringLiteral("CODAGENDA")).AsInteger());
    q.Close();
    if (!m_editando)
        m_sessao->Rollback();
    // With no agendas the position is -1 and carregar receives 0, which leaves an empty agenda
    // with code 0.
    m_posicao = m_codigos.isEmpty() ? -1 : 0;
    carregar(m_posicao < 0 ? 0 : m_codigos.at(m_posicao));
}

int AgendaDados::Atual() const {
    return m_codigo;
}

// Clears the old agenda before reading, so a code of 0 or less simply leaves nothing loaded. It
// does not touch m_posicao; callers set that themselves.
void AgendaDados::carregar(int codigo) {
    m_codigo = codigo;
    m_codVend = 0;
    m_itens.clear();
    if (codigo <= 0)
        return;
    const QVariantMap p{{QStringLiteral("c"), codigo}};
    m_codVend =
        m_sessao->ExecSQLScalar(QStringLiteral(R"(select "CODVEND" from "AGENDA" where "CODAGENDA" = :c)"), p)
            .toInt();
    TDBQuery q(m_sessao.get());
    q.SQL.SetText(
        QStringLiteral(R"(select "N_ITEM", "DATA_COMPROMISSO", "DESCRICAO", "EFETIVADO" )"
                       R"(from "ITEMAGENDA" where "CODAGENDA" = :c order by "DATA_COMPROMISSO", "N_ITEM")"));
    q.ParamByName(QStringLiteral("c")).SetAsInteger(codigo);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        m_itens.append({q.FieldByName(QStringLiteral("N_ITEM")).AsInteger(),
                        q.FieldByName(QStringLiteral("DATA_COMPROMISSO")).AsDateTime(),
                        q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                        q.FieldByName(QStringLiteral("EFETIVADO")).AsBoolean()});
    q.Close();
    if (!m_editando)
        m_sessao->Rollback();
}

// The four movement methods do nothing during an edit, since carregar would overwrite the unsaved
// items.
void AgendaDados::Primeiro() {
    if (!m_editando && !m_codigos.isEmpty())
        carregar(m_codigos.at(m_posicao = 0));
}
void AgendaDados::Anterior() {
    if (!m_editando && m_posicao > 0)
        carregar(m_codigos.at(--m_posicao));
}
void AgendaDados::Proximo() {
    // On an empty list m_posicao is -1, so the test is 0 < 0 and no element is read.
    if (!m_editando && m_posicao + 1 < m_codigos.size())
        carregar(m_codigos.at(++m_posicao));
}
void AgendaDados::Ultimo() {
    if (!m_editando && !m_codigos.isEmpty())
        carregar(m_codigos.at(m_posicao = int(m_codigos.size()) - 1));
}

bool AgendaDados::Localizar(const QString& codigo) {
    bool ok = false;
    const int c = codigo.trimmed().toInt(&ok);
    // Text that is not a positive integer within int range raises the error, even during an edit,
    // as this test comes before the one on m_editando.
    if (!ok || c <= 0)
        throw EComunicacao(
            QStringLiteral("Código de agenda inválido: \"%1\". Informe somente números.").arg(codigo));
    if (m_editando)
        return false;
    // Reads the codes again so that agendas created at other workstations are found. Abrir also
    // loads the first agenda, so that one is current when the code is not in the list.
    Abrir();
    const int i = int(m_codigos.indexOf(c));
    if (i < 0)
        return false;
    carregar(m_codigos.at(m_posicao = i));
    return true;
}

int AgendaDados::reservarCodigo() {
    // Under the lock of the largest-plus-one draw, so two workstations asking at once get two codes; an
    // older database whose agendas predate the code table counts them too.
    const int proximo = talvex::finance::ProximoNumero(*m_sessao, QStringLiteral("AUX_CODAGENDA"),
                                                       QStringLiteral("AUXCODAGENDA"));
    const int aposAgendas =
        m_sessao->ExecSQLScalar(QStringLiteral(R"(select coalesce(max("CODAGENDA"), 0) + 1 from "AGENDA")"))
            .toInt();
    // Takes the higher of the two candidates: if the code table offers 12 but the largest agenda
    // is 20, the result is 21.
    const int codigo = std::max(proximo, aposAgendas);
    m_sessao->ExecSQL(QStringLiteral(R"(insert into "AUX_CODAGENDA" ("AUXCODAGENDA") values (:c))"),
                      {{QStringLiteral("c"), codigo}});
    // Committed at once, so the reservation outlives a later rollback of the edit. That is why
    // Cancelar has to delete it explicitly.
    m_sessao->Commit();
    return codigo;
}

void AgendaDados::Incluir() {
    if (m_editando)
        return;
    m_sessao->Rollback();
    // Drawn before the edit flags are set: if the reservation throws, the object is still browsing
    // with the previous agenda loaded.
    const int codigo = reservarCodigo();
    m_editando = m_inserindo = true;
    m_codigo = codigo;
    m_codVend = 0;
    m_itens.clear();
}

void AgendaDados::Alterar() {
    if (m_editando || m_codigo <= 0)
        return;
    m_sessao->Rollback();
    // The row stays locked to this workstation until it saves or cancels.
    const QVariantMap p{{QStringLiteral("c"), m_codigo}};
    try {
        // The scalar is invalid when no row has the code, for instance because another workstation
        // deleted the agenda after the list was read. With nowait, a row locked elsewhere raises
        // an error at once instead of making the user wait.
        if (!m_sessao
                 ->ExecSQLScalar(
                     QStringLiteral(R"(select 1 from "AGENDA" where "CODAGENDA" = :c for update nowait)"), p)
                 .isValid()) {
            m_sessao->Rollback();
            throw EComunicacao(QStringLiteral("Agenda não encontrada!"));
        }
    } catch (const EComunicacao&) {
        // EComunicacao derives from ERUVeException, so this clause must stand first; otherwise
        // "not found" would be reported as "being changed elsewhere".
        throw;
    } catch (const ERUVeException&) {
        m_sessao->Rollback();
        throw EComunicacao(QStringLiteral("Esta agenda está sendo alterada em outra estação. Tente de novo "
                                          "quando ela for salva ou cancelada lá."));
    }
    // Must be set before carregar, whose closing rollback would otherwise release the row lock
    // just taken. The reload brings in what others saved before the lock.
    m_editando = true;
    carregar(m_codigo);
}

void AgendaDados::DefinirFuncionario(int codVend) {
    exigirEdicao();
    m_codVend = codVend;
}

void AgendaDados::exigirEdicao() const {
    if (!m_editando)
        throw EComunicacao(
            QStringLiteral("Clique em \"Incluir\" ou \"Alterar\" antes de mudar a agenda e seus "
                           "compromissos."));
}

// Replaces the stored appointments as a whole: all rows of the agenda are deleted and the list in
// memory is inserted again, so added, changed and removed items need no separate tracking. If a
// statement fails, the rollback restores the stored rows and the exception reaches the caller with
// the edit flags still set.
void AgendaDados::Salvar() {
    if (!m_editando)
        return;
    if (m_codVend <= 0)
        throw EComunicacao(QStringLiteral("Informe o Funcionário!"));
    const QVariantMap chave{{QStringLiteral("c"), m_codigo}};
    try {
        const QVariantMap p{{QStringLiteral("c"), m_codigo}, {QStringLiteral("v"), m_codVend}};
        if (m_inserindo)
            m_sessao->ExecSQL(
                QStringLiteral(R"(insert into "AGENDA" ("CODAGENDA", "CODVEND") values (:c, :v))"), p);
        else
            m_sessao->ExecSQL(QStringLiteral(R"(update "AGENDA" set "CODVEND" = :v where "CODAGENDA" = :c)"),
                              p);
        m_sessao->ExecSQL(QStringLiteral(R"(delete from "ITEMAGENDA" where "CODAGENDA" = :c)"), chave);
        for (const ItemAgenda& i : std::as_const(m_itens)) {
            // Items with a blank description are dropped on saving. The others keep their N_ITEM,
            // so numbers may have gaps: with 2 blank, 1 and 3 are stored.
            if (i.DESCRICAO.trimmed().isEmpty())
                continue;
            m_sessao->ExecSQL(QStringLiteral(R"(insert into "ITEMAGENDA" ("CODAGENDA", "N_ITEM", )"
                                             R"("DATA_COMPROMISSO", "DESCRICAO", "EFETIVADO") values )"
                                             R"((:c, :n, :d, :t, :e))"),
                              {{QStringLiteral("c"), m_codigo},
                               {QStringLiteral("n"), i.N_ITEM},
                               {QStringLiteral("d"), i.DATA_COMPROMISSO},
                               {QStringLiteral("t"), i.DESCRICAO.left(200)},
                               {QStringLiteral("e"), i.EFETIVADO}});
        }
        m_sessao->Commit();
    } catch (...) {
        m_sessao->Rollback();
        throw;
    }
    const int codigo = m_codigo;
    // Cleared before Abrir so that its reads end their own transactions again. Abrir moves to the
    // first agenda, hence the search for the saved code afterwards.
    m_editando = m_inserindo = false;
    Abrir();
    m_posicao = int(m_codigos.indexOf(codigo));
    carregar(codigo);
}

void AgendaDados::Cancelar() {
    if (!m_editando)
        return;
    m_sessao->Rollback();
    const bool inseria = m_inserindo;
    const int codigo = m_codigo;
    // Both values were copied above because they are needed after this reset. Abrir then reloads
    // from the database and ends on the first agenda, not on the one being edited.
    m_editando = m_inserindo = false;
    if (inseria) {
        // The code was never used: the next new agenda takes it again.
        m_sessao->ExecSQL(QStringLiteral(R"(delete from "AUX_CODAGENDA" where "AUXCODAGENDA" = :c)"),
                          {{QStringLiteral("c"), codigo}});
        m_sessao->Commit();
    }
    Abrir();
}

void AgendaDados::Excluir() {
    if (m_editando || m_codigo <= 0)
        return;
    const QVariantMap p{{QStringLiteral("c"), m_codigo}};
    // Both deletes share one transaction, so if the second fails the appointments come back too.
    try {
        m_sessao->ExecSQL(QStringLiteral(R"(delete from "ITEMAGENDA" where "CODAGENDA" = :c)"), p);
        m_sessao->ExecSQL(QStringLiteral(R"(delete from "AGENDA" where "CODAGENDA" = :c)"), p);
        m_sessao->Commit();
    } catch (...) {
        m_sessao->Rollback();
        throw;
    }
    const int antes = m_posicao;
    Abrir();
    // Stays at the same place in the list. With codes 3, 5, 9, deleting 5 at position 1 shows 9;
    // deleting 9 at position 2 is clamped to 1 and shows 5.
    if (!m_codigos.isEmpty())
        carregar(m_codigos.at(m_posicao = std::clamp(antes, 0, int(m_codigos.size()) - 1)));
}

// Returns positions in m_itens rather than copies, so they can be passed to AlterarItem,
// ExcluirItem or AlternarEfetivado. They go stale after ExcluirItem, which shifts the items behind
// the removed one.
QList<int> AgendaDados::Listados(const QDate& dia, TFiltroAgenda filtro) const {
    QList<int> r;
    for (int i = 0; i < m_itens.size(); ++i) {
        const QDate d = m_itens.at(i).DATA_COMPROMISSO.date();
        const bool noAno = d.year() == dia.year();
        // The month counts only within the same year, so March of one year does not list March of
        // another.
        const bool noMes = noAno && d.month() == dia.month();
        if ((filtro == TFiltroAgenda::Anual && noAno) || (filtro == TFiltroAgenda::Mensal && noMes) ||
            (filtro == TFiltroAgenda::Diario && d == dia))
            r.append(i);
    }
    // The sort is needed because NovoItem appends at the end and AlterarItem may change a date.
    // Being stable, it keeps items of equal time in their list order.
    std::stable_sort(r.begin(), r.end(), [this](int a, int b) {
        return m_itens.at(a).DATA_COMPROMISSO < m_itens.at(b).DATA_COMPROMISSO;
    });
    return r;
}

int AgendaDados::NovoItem(const QDateTime& agora) {
    exigirEdicao();
    // Scans every item because the list is in date order, not number order: with numbers 5, 1, 2
    // the new one is 6.
    int ultimo = 0;
    for (const ItemAgenda& i : std::as_const(m_itens))
        ultimo = std::max(ultimo, i.N_ITEM);
    ItemAgenda novo;
    novo.N_ITEM = ultimo + 1;
    novo.DATA_COMPROMISSO = agora;
    m_itens.append(novo);
    return int(m_itens.size()) - 1;
}

void AgendaDados::AlterarItem(int indice, const ItemAgenda& item) {
    exigirEdicao();
    if (indice < 0 || indice >= m_itens.size())
        return;
    // The stored number is put back after the copy, so whatever N_ITEM the caller passes cannot
    // cause a duplicate.
    const int n = m_itens.at(indice).N_ITEM;
    m_itens[indice] = item;
    m_itens[indice].N_ITEM = n;
}

void AgendaDados::ExcluirItem(int indice) {
    exigirEdicao();
    if (indice >= 0 && indice < m_itens.size())
        m_itens.removeAt(indice);
}

void AgendaDados::AlternarEfetivado(int indice) {
    exigirEdicao();
    if (indice >= 0 && indice < m_itens.size())
        m_itens[indice].EFETIVADO = !m_itens.at(indice).EFETIVADO;
}

} // namespace talvex::comm
