// The instalments, renewals and finishing of the rental layouts.
#include "services/prestserv_renovacao.h"

#include "finance/dao_recebimentos.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "services/parcelas_dialogos.h"
#include "services/prestserv_dados.h"
#include "services/servicos_comuns.h"

#include <QDateTime>

namespace talvex::services {

using namespace comum;

namespace {
const QString kLocacao = QStringLiteral("LOCAÇÃO");

// Every date this unit writes goes through here, so due dates, renewal limits and the expected end
// carry no time of day.
QDateTime meiaNoite(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// A refusal the operator is told about; nothing of the unit it stopped is kept.
class Recusa : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
} // namespace

// Binds the renewals of one order to the document's connection, so that everything here shares its
// transaction, and installs this layout's rules on the document's own instalment data set. The
// rules capture this object, which is why the destructor has to take them off again, and the
// document must outlive it.
RenovacoesOS::RenovacoesOS(PrestServDados& os) : m_os(os) {
    TDBConnection* c = &os.Conexao();
    for (auto* q : {&m_renovacao, &m_formas, &m_deptos})
        *q = std::make_unique<TDBQuery>(c);
    m_fonteRenovacao = std::make_unique<TDataSource>(m_renovacao.get());
    m_fonteFormas = std::make_unique<TDataSource>(m_formas.get());
    m_fonteDeptos = std::make_unique<TDataSource>(m_deptos.get());
    // Posting or deleting a renewal row writes to this table by this key. The day count added
    // below is computed in memory and is no column of the table.
    m_renovacao->UpdateTable = QStringLiteral("SERVICOS_RENOVACAO");
    m_renovacao->KeyFields = QStringLiteral("ID_SERVICOS_RENOVACAO");
    m_renovacao->AddCalculatedField(QStringLiteral("qtdeDias"), TFieldType::ftInteger);
    // The count is the difference between the dates, not the days including both ends: 01/03 to
    // 31/03 gives 30. With either date still blank it stays blank, as it does while a new row is
    // being typed.
    m_renovacao->OnCalcFields = [](TDataSet& d) {
        const TField &i = campo(d, "DATA_INICIO"), &f = campo(d, "DATA_FIM");
        if (i.IsNull() || f.IsNull())
            campo(d, "qtdeDias").Clear();
        else
            campo(d, "qtdeDias").SetAsInteger(int(i.AsDateTime().date().daysTo(f.AsDateTime().date())));
    };
    m_renovacao->AfterOpen = [](TDataSet& d) {
        if (TField* f = d.FindField(QStringLiteral("VALOR")))
            f->DisplayFormat = QStringLiteral("#,##0.00");
        for (const char* c : {"DATA_INICIO", "DATA_FIM"})
            if (TField* f = d.FindField(QString::fromLatin1(c)))
                f->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    };
    abrir(*m_formas,
          QStringLiteral(R"(select "CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC" from "CADFORMAPAGTO" )"
                         R"(order by "DESCFORMAPAGTO", "CODFORMAPAGTO")"));
    abrir(
        *m_deptos,
        QStringLiteral(R"(select "CODDEPTO", "DESCRICAO" from "CADDEPTO" order by "DESCRICAO", "CODDEPTO")"));
    // This layout's instalment rules take the place of any other on the document's instalments.
    TDBQuery& v = m_os.ZTVcto();
    v.AfterInsert = [this](TDataSet&) { aposIncluirParcela(); };
    v.BeforePost = [this](TDataSet&) { antesDePostarParcela(); };
    // Nothing runs after a post in this layout; clearing the slot keeps a rule installed earlier
    // from firing on these instalments.
    v.AfterPost = nullptr;
    v.BeforeDelete = [this](TDataSet&) { antesDeExcluirParcela(); };
    Abrir(m_os.CodServ());
}

// The receivables' data access on the document's connection, inside its transaction.
TModeloDAORecebimentos RenovacoesOS::recebimentos() const {
    return TModeloDAORecebimentos(
        talvex::finance::ConsultasRecebimentos{nullptr, &m_os.Conexao(), nullptr, nullptr});
}

// The data set belongs to the document and may go on being used, so the rules that point at this
// object must not stay on it.
RenovacoesOS::~RenovacoesOS() {
    TDBQuery& v = m_os.ZTVcto();
    v.AfterInsert = nullptr;
    v.BeforePost = nullptr;
    v.BeforeDelete = nullptr;
}

// Reopens the renewals for an order number. The ordering by number matters beyond display:
// IncluirRenovacao goes to the last row to find the highest number in the list.
void RenovacoesOS::Abrir(int codServ) {
    abrir(*m_renovacao,
          QStringLiteral(R"(select * from "SERVICOS_RENOVACAO" where "CODSERV" = :c )"
                         R"(order by "N_RENOVACAO", "ID_SERVICOS_RENOVACAO")"),
          {{QStringLiteral("c"), codServ}});
    // The instalments' further columns as the grid shows them.
    TDBQuery& v = m_os.ZTVcto();
    for (const char* c : {"VALORPAGO"})
        if (TField* f = v.FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral("#,##0.00");
    for (const char* c : {"DATA_FATURA", "DATAPAGTO"})
        if (TField* f = v.FindField(QString::fromLatin1(c)))
            f->DisplayFormat = QStringLiteral("dd/mm/yyyy");
}

// A closed data set counts as having no instalments, so callers need not check that it is open.
bool RenovacoesOS::temParcelas() const {
    const TDBQuery& v = m_os.ZTVcto();
    return v.Active() && !v.IsEmpty();
}

// The next number after the largest the order has, so a gap left by a deletion is never given twice (the
// entries of an instalment are found by its number).
int RenovacoesOS::proximaParcela() const {
    return m_os.Conexao()
        .ExecSQLScalar(
            QStringLiteral(R"(select coalesce(max("PARCELA"), 0) + 1 from "VCTOVENDA" where "CODSERV" = :c)"),
            {{QStringLiteral("c"), m_os.CodServ()}})
        .toInt();
}

// An order without an expected end counts from today, both for the due date of a hand-added
// instalment and for the start of a renewal.
QDate RenovacoesOS::prevEntrega() const {
    const TField& f = campo(m_os.ZTPrestServ(), "DATAPREVENTREGA");
    return f.IsNull() ? QDate::currentDate() : f.AsDateTime().date();
}

// Deleting an instalment or a renewal asks as every deletion of the system does.
bool RenovacoesOS::confirmaExclusao() {
    return ApplicationMessageBox(QStringLiteral("Confirma exclusão?"), QStringLiteral("Atenção"),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// --- instalments

bool RenovacoesOS::CalcularParcelas() {
    if (!m_os.Editando())
        return false;
    TDBQuery& v = m_os.ZTVcto();
    TDBQuery& s = m_os.ZTPrestServ();
    // A half-typed row is dropped before the question, so what is counted and deleted below are
    // posted instalments only.
    if (editandoLinha(v))
        v.Cancel();
    if (temParcelas()) {
        if (MessageDlg(QStringLiteral("Todas as parcelas serão excluídas. Deseja continuar?"), mtConfirmation,
                       mbYesNo, 0) != mrYes)
            return false;
        // Rows are deleted one by one through the data set, because its before-delete rule is what
        // reverses each instalment's entries. The savepoint makes it all or nothing: if one
        // reversal fails, the earlier deletions come back too.
        m_os.Conexao().RunInSavepoint([&] {
            while (!v.IsEmpty()) {
                v.First();
                v.Delete();
            }
        });
    }
    const TField& forma = campo(s, "CODFORMAPAGTO");
    if (temParcelas() || forma.IsNull() ||
        !m_formas->Locate(QStringLiteral("CODFORMAPAGTO"), forma.AsInteger()))
        return false;
    const int n = campo(*m_formas, "PARC").AsInteger();
    for (int i = 1; i <= n; ++i) {
        // Raised again on every turn because PreencherParcela lowers it after posting. It must be
        // up before Append, or the after-insert rule would fill and post the row as a hand-added
        // one.
        auxParcela = true;
        try {
            v.Append();
            PreencherParcela(i, n, Currency());
        } catch (...) {
            auxParcela = false;
            if (editandoLinha(v))
                v.Cancel();
            throw;
        }
    }
    auxParcela = false;
    return n > 0;
}

bool RenovacoesOS::IncluirParcela() {
    if (!m_os.Editando())
        return false;
    TDBQuery& v = m_os.ZTVcto();
    // Posting the row being typed first also lets proximaParcela count it, so the new instalment
    // does not receive the same number.
    if (editandoLinha(v))
        v.Post();
    v.Append(); // the after-insert rule fills and posts it
    return !editandoLinha(v);
}

// Runs inside Append. The generator and the renewal fill their own rows, so for them it steps
// aside. For a row added by hand it proposes one instalment of the whole TOTALSERV, and on failure
// it cancels the row so that no half-filled instalment stays in the list.
void RenovacoesOS::aposIncluirParcela() {
    if (auxParcela || m_renovando)
        return;
    try {
        PreencherParcela(1, 1, valor(m_os.ZTPrestServ(), "TOTALSERV"));
    } catch (...) {
        if (editandoLinha(m_os.ZTVcto()))
            m_os.ZTVcto().Cancel();
        throw;
    }
}

// Fills and posts the row just appended; the data set must already be in insert. The flags choose
// the mode: generating uses i and n and ignores x, while a renewal or a hand-added row takes x as
// its value and the next free number, ignoring i and n. The post at the end fires
// antesDePostarParcela, which adds the customer, payment form and card mark.
void RenovacoesOS::PreencherParcela(int i, int n, Currency x) {
    TDBQuery& v = m_os.ZTVcto();
    const TDBQuery& s = m_os.ZTPrestServ();
    campo(v, "CODSERV").SetAsInteger(m_os.CodServ());
    campo(v, "NP").SetAsInteger(0);
    if (auxParcela) {
        campo(v, "PARCELA").SetAsInteger(i);
        // The due date is the order's issue date plus the days registered for this instalment
        // number. Issued on 10 March with 30 days, it falls on 9 April; with no days registered it
        // falls on the issue date itself.
        const QVariant dias = m_os.Conexao().ExecSQLScalar(
            QStringLiteral(R"(select "QTDEDIAS" from "CADPARCFORMAPAGTO" where "CODFORMAPAGTO" = :f and )"
                           R"("NPARC" = :i order by "CODPARCFORMAPAGTO" limit 1)"),
            {{QStringLiteral("f"), campo(s, "CODFORMAPAGTO").AsInteger()}, {QStringLiteral("i"), i}});
        const QDate emissao = campo(s, "DATAEMISSAO").AsDateTime().date();
        campo(v, "VCTO").SetAsDateTime(meiaNoite(emissao.addDays(dias.isNull() ? 0 : dias.toInt())));
        // An order with a blank TIPO_OS divides its general total, any other divides TOTALSERV.
        const Currency base =
            campo(s, "TIPO_OS").AsString().trimmed().isEmpty() ? m_os.TotalGeral() : valor(s, "TOTALSERV");
        campo(v, "VALOR").SetAsCurrency(base / Currency(n));
    } else {
        if (m_renovando) {
            campo(v, "VCTO").SetAsDateTime(meiaNoite(m_fimRenovacao));
            // This number is the only link between an instalment and its renewal: GravarRenovacao
            // and ExcluirRenovacao find the instalments by it.
            campo(v, "N_RENOVACAO_VCTO").SetAsInteger(m_numeroRenovacao);
        } else {
            campo(v, "VCTO").SetAsDateTime(meiaNoite(prevEntrega()));
        }
        campo(v, "VALOR").SetAsCurrency(x);
        campo(v, "PARCELA").SetAsInteger(proximaParcela());
    }
    for (const char* c : {"VALORPAGO", "VALORPAGOATUAL", "DESC_VALOR", "VALOR_ACRES", "VALORPAGOPARCIAL"})
        campo(v, c).SetAsCurrency(Currency());
    if (EditarDadosParcela) {
        // The dialog works on a copy, and the row is written only once it returns. An invalid date
        // leaves the proposed due date in place, and the texts are cut to 50 and 200 characters.
        ParcelaEmEdicao p;
        p.Parcela = campo(v, "PARCELA").AsInteger();
        p.Vcto = campo(v, "VCTO").AsDateTime().date();
        p.Valor = valor(v, "VALOR");
        p.TipoPagto = campo(v, "TIPOPAGTO").AsString();
        p.Descricao = campo(v, "DESCRICAO").AsString();
        // Whichever way the dialog is left, what was typed stays: here "&Cancelar" only closes it.
        EditarDadosParcela(Dono, p);
        if (p.Vcto.isValid())
            campo(v, "VCTO").SetAsDateTime(meiaNoite(p.Vcto));
        campo(v, "VALOR").SetAsCurrency(p.Valor);
        campo(v, "TIPOPAGTO").SetAsString(p.TipoPagto.trimmed().toUpper().left(50));
        campo(v, "DESCRICAO").SetAsString(p.Descricao.left(200));
    }
    // Never settled here: paying is the receivables' work.
    campo(v, "PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
    campo(v, "DATA").SetAsDateTime(campo(s, "DATAEMISSAO").AsDateTime());
    if (campo(s, "CODDEPTO").IsNull())
        campo(v, "CODDEPTO").Clear();
    else
        campo(v, "CODDEPTO").SetAsInteger(campo(s, "CODDEPTO").AsInteger());
    campo(v, "OPERADOR").SetAsString(m_os.Usuario().left(40));
    campo(v, "DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
    campo(v, "NF").SetAsString(QString::number(m_os.CodServ()));
    campo(v, "COMANDAS_VINCULADAS").SetAsString(QStringLiteral("{0}"));
    v.Post();
    auxParcela = false;
}

// Runs on every post of an instalment, including the change of an existing one, so the row follows
// the order's present customer and payment form, and is blank where the order is. Only the two
// exact card types, compared without outer spaces or case, give S; plain CARTAO gives N.
void RenovacoesOS::antesDePostarParcela() {
    TDBQuery& v = m_os.ZTVcto();
    const TDBQuery& s = m_os.ZTPrestServ();
    const QString tipo = campo(v, "TIPOPAGTO").AsString().trimmed().toUpper();
    campo(v, "CARTAO")
        .SetAsString(tipo == QLatin1String("CARTAO DEBITO") || tipo == QLatin1String("CARTAO CREDITO")
                         ? QStringLiteral("S")
                         : QStringLiteral("N"));
    for (const char* c : {"CODCLI", "CODFORMAPAGTO"}) {
        if (campo(s, c).IsNull())
            campo(v, c).Clear();
        else
            campo(v, c).SetAsInteger(campo(s, c).AsInteger());
    }
}

void RenovacoesOS::estornarParcela(int codServ, int parcela) {
    TDBConnection& c = m_os.Conexao();
    c.ExecSQL(QStringLiteral(R"(delete from "CHCONTRECEBERCLIENTE" where "CODSERV" = :c and "PARCELA" = :p)"),
              {{QStringLiteral("c"), codServ}, {QStringLiteral("p"), parcela}});
    // An instalment without a number has no entries of its own; the reversal of number 0 would take the
    // whole order's.
    if (parcela <= 0)
        return;
    recebimentos().Estorno(TOrigemRecebimento::orServico, codServ, parcela);
}

// Runs inside the data set's Delete, before the row goes. An exception from the reversal stops the
// deletion, so callers wrap Delete in a savepoint to undo any part of the reversal already done.
void RenovacoesOS::antesDeExcluirParcela() {
    const TDBQuery& v = m_os.ZTVcto();
    estornarParcela(campo(v, "CODSERV").AsInteger(), campo(v, "PARCELA").AsInteger());
}

bool RenovacoesOS::ExcluirParcela() {
    TDBQuery& v = m_os.ZTVcto();
    // An insert into an empty list still has a row to cancel, hence the second half of the test.
    if (!m_os.Editando() || !v.Active() || (v.IsEmpty() && !editandoLinha(v)))
        return false;
    // A row never posted has nothing in the database and no entries, so it is dropped without
    // asking.
    if (v.State() == TDataSetState::dsInsert) {
        v.Cancel();
        return true;
    }
    // Typed changes are thrown away first, so that the before-delete rule reads the stored
    // instalment number and not an edited one.
    if (v.State() == TDataSetState::dsEdit)
        v.Cancel();
    if (!confirmaExclusao())
        return false;
    try {
        m_os.Conexao().RunInSavepoint([&] { v.Delete(); });
    } catch (const std::exception& e) {
        // The instalment stays, with its entries.
        ShowMessage(QStringLiteral("Erro ao excluir: ") + QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool RenovacoesOS::PostarParcela() {
    TDBQuery& v = m_os.ZTVcto();
    if (!m_os.Editando() || !v.Active() || !editandoLinha(v))
        return false;
    v.Post();
    return true;
}

// Carries a changed customer of the order to its receivables. An order without a customer leaves
// them as they are.
void RenovacoesOS::AtualizarCliente() {
    const TField& cli = campo(m_os.ZTPrestServ(), "CODCLI");
    if (cli.IsNull())
        return;
    recebimentos().AtualizarIDCliente(m_os.CodServ(), cli.AsInteger());
}

// --- renewals

bool RenovacoesOS::IncluirRenovacao() {
    TDBQuery& r = *m_renovacao;
    const TDBQuery& s = m_os.ZTPrestServ();
    if (m_os.CodServ() <= 0 || (!m_os.Editando() && s.IsEmpty()))
        return false;
    if (editandoLinha(r))
        return false;
    nItem = 0;
    if (!r.IsEmpty()) {
        r.Last();
        nItem = campo(r, "N_RENOVACAO").AsInteger();
    }
    const QDate prev = prevEntrega();
    r.Append();
    campo(r, "CODSERV").SetAsInteger(m_os.CodServ());
    // A provisional number, taken from the list as loaded; GravarRenovacao checks it again under
    // the lock.
    campo(r, "N_RENOVACAO").SetAsInteger(nItem + 1);
    campo(r, "VALOR").SetAsCurrency(valor(s, "TOTALSERV"));
    // The renewal starts the day after the expected end and its day count is 30. With an expected
    // end of 10 June it runs from 11 June to 11 July. Saving it moves the expected end to 11 July,
    // so the next one proposes 12 July.
    campo(r, "DATA_INICIO").SetAsDateTime(meiaNoite(prev.addDays(1)));
    campo(r, "DATA_FIM").SetAsDateTime(meiaNoite(prev.addDays(31)));
    return true;
}

// While the order is being edited the date goes on its row and is saved or cancelled with it. On a
// browsed order it is written straight to the table, within the transaction of the running unit.
void RenovacoesOS::novaPrevEntrega(const QDate& fim) {
    TDBQuery& s = m_os.ZTPrestServ();
    if (m_os.Editando()) {
        campo(s, "DATAPREVENTREGA").SetAsDateTime(meiaNoite(fim));
        return;
    }
    // Only the expected end: whatever else sits typed on the order row is not this unit's.
    m_os.Conexao().ExecSQL(
        QStringLiteral(R"(update "SERVICOS" set "DATAPREVENTREGA" = :d where "CODSERV" = :c)"),
        {{QStringLiteral("d"), meiaNoite(fim)}, {QStringLiteral("c"), m_os.CodServ()}});
}

// Shows what the database now holds after a unit, whether it succeeded or failed. Rows still being
// typed are not refreshed, since that would lose them. On a browsed order the closing rollback
// ends any transaction the reading opened, so it must run only after the work was committed.
void RenovacoesOS::recarregar() {
    const int cod = m_os.CodServ();
    TDBQuery& s = m_os.ZTPrestServ();
    if (!m_os.Editando() && s.Active() && s.State() == TDataSetState::dsBrowse)
        s.Refresh();
    TDBQuery& v = m_os.ZTVcto();
    if (v.Active() && !editandoLinha(v))
        v.Refresh();
    Abrir(cod);
    if (!m_os.Editando())
        m_os.Conexao().Rollback();
}

// Runs a piece of work as a whole in one of two ways. On a browsed order it takes the edit lock,
// uses its own transaction and commits; during an edit it uses a savepoint, so the work is kept
// only if the edit itself is saved. A failure undoes the work, cancels the rows being typed,
// reloads and tells the operator. The work reports failure by throwing.
bool RenovacoesOS::unidade(const std::function<void()>& trabalho, const QString& erro) {
    TDBConnection& c = m_os.Conexao();
    const bool navegando = !m_os.Editando();
    const int cod = m_os.CodServ();
    if (navegando) {
        // Nothing pending belongs to a browsed order; the unit starts clean under the order's edit lock.
        c.Rollback();
        if (!m_os.travarEdicao(cod)) {
            if (editandoLinha(*m_renovacao))
                m_renovacao->Cancel();
            return false;
        }
    }
    try {
        if (navegando) {
            // Another workstation may have deleted the order meanwhile.
            if (c.ExecSQLScalar(QStringLiteral(R"(select count(*) from "SERVICOS" where "CODSERV" = :c)"),
                                {{QStringLiteral("c"), cod}})
                    .toInt() == 0)
                throw Recusa(QStringLiteral("OS não encontrada!"));
            trabalho();
            c.Commit();
        } else {
            c.RunInSavepoint(trabalho);
        }
    } catch (const std::exception& e) {
        // The rollback comes before the lock is released, so that another workstation does not get
        // the order while this work is still pending.
        if (navegando && (c.InTransaction() || c.TransactionLost()))
            c.Rollback();
        if (navegando)
            m_os.liberarEdicao();
        for (TDBQuery* d : {m_renovacao.get(), &m_os.ZTVcto()})
            if (editandoLinha(*d))
                d->Cancel();
        // The work may have thrown between raising and lowering this flag; left up, it would keep
        // the after-insert rule from filling the next hand-added instalment.
        m_renovando = false;
        recarregar();
        // A refusal is already a complete sentence for the operator; other errors get the caller's
        // prefix.
        if (dynamic_cast<const Recusa*>(&e))
            ShowMessage(QString::fromUtf8(e.what()));
        else
            ShowMessage(erro + QString::fromUtf8(e.what()));
        return false;
    }
    if (navegando)
        m_os.liberarEdicao();
    recarregar();
    // During an edit nothing is committed yet, so the change is not announced.
    if (navegando && OnAlterado)
        OnAlterado();
    return true;
}

bool RenovacoesOS::GravarRenovacao() {
    TDBQuery& r = *m_renovacao;
    if (!editandoLinha(r))
        return false;
    // Checked before the unit starts, because a failure inside it cancels the typed row. Here the
    // row stays open for the operator to complete.
    if (campo(r, "DATA_INICIO").IsNull() || campo(r, "DATA_FIM").IsNull()) {
        ShowMessage(QStringLiteral("Informe a Data Início e a Data Fim da renovação!"));
        return false;
    }
    const bool nova = r.State() == TDataSetState::dsInsert;
    const int cod = m_os.CodServ();
    TDBConnection& c = m_os.Conexao();
    return unidade([&] {
        const QVariantMap doServico{{QStringLiteral("c"), cod}};
        QVariant propria; // the instalment of a changed renewal
        if (nova) {
            // The number follows what the order holds now, under its lock.
            const int ultimo =
                c.ExecSQLScalar(QStringLiteral(R"(select coalesce(max("N_RENOVACAO"), 0) from )"
                                               R"("SERVICOS_RENOVACAO" where "CODSERV" = :c)"),
                                doServico)
                    .toInt();
            // If the list showed 2 as the last, the row carries 3; should another workstation have
            // saved its own 3 meanwhile, this one becomes 4. A number above the highest stored is
            // kept.
            if (ultimo >= campo(r, "N_RENOVACAO").AsInteger())
                campo(r, "N_RENOVACAO").SetAsInteger(ultimo + 1);
        } else {
            // Locks the renewal's instalments and refuses the change if any of them shows a
            // payment, full or partial. Otherwise the one with the lowest number is the one to
            // follow the renewal. If none is found, a new instalment is created further down, as
            // for a new renewal.
            TDBQuery q(&c);
            abrir(q,
                  QStringLiteral(
                      R"(select "ID_VCTOVENDA", coalesce("NP", 0) = 1 or coalesce("VALORPAGOPARCIAL", 0) )"
                      R"(> 0 or coalesce("VALORPAGO", 0) > 0 from "VCTOVENDA" where "CODSERV" = :c and )"
                      R"("N_RENOVACAO_VCTO" = :n order by "PARCELA" for update)"),
                  {{QStringLiteral("c"), cod}, {QStringLiteral("n"), campo(r, "N_RENOVACAO").AsInteger()}});
            for (; !q.Eof(); q.Next()) {
                if (q.Fields(1).AsBoolean())
                    throw Recusa(
                        QStringLiteral("A parcela da renovação Nº %1 já foi recebida: estorne o "
                                       "recebimento em Contas a Receber antes de alterar a renovação!")
                            .arg(campo(r, "N_RENOVACAO").AsInteger()));
                if (propria.isNull())
                    propria = q.Fields(0).Value();
            }
        }
        const QDate fim = campo(r, "DATA_FIM").AsDateTime().date();
        const Currency valorRenovacao = valor(r, "VALOR");
        const int numero = campo(r, "N_RENOVACAO").AsInteger();
        r.Post();
        if (!propria.isNull()) {
            TDBQuery& v = m_os.ZTVcto();
            if (editandoLinha(v))
                v.Post();
            // The list on screen may not hold the instalment yet, so it is read again once before
            // giving up; the error then undoes the renewal's post as well.
            if (!v.Locate(QStringLiteral("ID_VCTOVENDA"), propria))
                v.Refresh();
            if (!v.Locate(QStringLiteral("ID_VCTOVENDA"), propria))
                throw ERUVeException(QStringLiteral("parcela da renovação não encontrada"));
            v.Edit();
            campo(v, "VCTO").SetAsDateTime(meiaNoite(fim));
            campo(v, "VALOR").SetAsCurrency(valorRenovacao);
            v.Post();
        } else {
            auxParcela = false;
            // Must be raised before Append, so that the after-insert rule leaves the row to the
            // call below, which takes the due date and the renewal number from the two members set
            // here.
            m_renovando = true;
            m_fimRenovacao = fim;
            m_numeroRenovacao = numero;
            TDBQuery& v = m_os.ZTVcto();
            if (editandoLinha(v))
                v.Post();
            v.Append();
            PreencherParcela(1, 1, valorRenovacao);
            m_renovando = false;
        }
        novaPrevEntrega(fim);
    });
}

// Removes the current renewal with the instalments tied to it and their entries. A renewal still
// being inserted is simply cancelled, without a question.
bool RenovacoesOS::ExcluirRenovacao() {
    TDBQuery& r = *m_renovacao;
    if (!r.Active())
        return false;
    if (r.State() == TDataSetState::dsInsert) {
        r.Cancel();
        return true;
    }
    if (r.IsEmpty())
        return false;
    if (r.State() == TDataSetState::dsEdit)
        r.Cancel();
    const int numero = campo(r, "N_RENOVACAO").AsInteger();
    if (!confirmaExclusao())
        return false;
    const int cod = m_os.CodServ();
    TDBConnection& c = m_os.Conexao();
    const auto excluir = [&] {
        // An instalment still typed is written first, so the list reloaded afterwards is the order's own.
        if (TDBQuery& v = m_os.ZTVcto(); editandoLinha(v))
            v.Post();
        const QVariantMap p{{QStringLiteral("c"), cod}, {QStringLiteral("n"), numero}};
        TDBQuery q(&c);
        abrir(q,
              QStringLiteral(
                  R"(select "PARCELA" from "VCTOVENDA" where "CODSERV" = :c and "N_RENOVACAO_VCTO" = :n )"
                  R"(order by "PARCELA" for update)"),
              p);
        QList<int> parcelas;
        for (; !q.Eof(); q.Next())
            parcelas << q.Fields(0).AsInteger();
        q.Close();
        // The statement below deletes the instalments directly in the table, so the data set's
        // before-delete rule does not run and each reversal has to be made here, while the rows
        // still exist.
        for (int parcela : parcelas)
            estornarParcela(cod, parcela);
        c.ExecSQL(
            QStringLiteral(R"(delete from "VCTOVENDA" where "CODSERV" = :c and "N_RENOVACAO_VCTO" = :n)"), p);
        r.Delete();
        // The expected end goes to the end date of the renewal the cursor rests on after the
        // deletion. With no renewal left, the date is not touched.
        if (!r.IsEmpty())
            novaPrevEntrega(campo(r, "DATA_FIM").AsDateTime().date());
    };
    return unidade(excluir, QStringLiteral("Erro ao excluir: "));
}

// True only for a renewal typed over a browsed order.
bool RenovacoesOS::RenovacaoPendente() const {
    return !m_os.Editando() && editandoLinha(*m_renovacao);
}

void RenovacoesOS::DescartarRenovacao() {
    if (editandoLinha(*m_renovacao))
        m_renovacao->Cancel();
}

// --- finishing

RenovacoesOS::TFinalizacao RenovacoesOS::FinalizarOS() {
    TDBQuery& s = m_os.ZTPrestServ();
    const int cod = m_os.CodServ();
    if (m_os.Editando() || cod <= 0 || s.IsEmpty())
        return TFinalizacao::fnNada;
    const QString status = campo(s, "STATUS").AsString().trimmed();
    if (status != QLatin1String("EM ABERTO") && status != QLatin1String("CANCELADO")) {
        if (MessageDlg(QStringLiteral("Deseja retornar para Status Serviço: EM ABERTO?"), mtConfirmation,
                       mbYesNo, 0) != mrYes)
            return TFinalizacao::fnNada;
        if (!m_os.Alterar())
            return TFinalizacao::fnNada;
        campo(s, "DATAFECHA").Clear();
        campo(s, "STATUS").SetAsString(QStringLiteral("EM ABERTO"));
        m_os.Salvar();
        return TFinalizacao::fnReaberta;
    }
    const QDate hoje = QDate::currentDate();
    const TField& prev = campo(s, "DATAPREVENTREGA");
    // The question is asked only for rentals whose expected end is missing or is not today.
    // Answering No goes on to the finishing choice with the date unchanged.
    if ((prev.IsNull() || prev.AsDateTime().date() != hoje) && campo(s, "TIPO_OS").AsString() == kLocacao &&
        MessageDlg(QStringLiteral(
                       "Data Prev. Finalização é inferior/superior a data atual. Deseja ATUALIZAR a O.S.?"),
                   mtConfirmation, mbYesNo, 0) == mrYes) {
        // The old date is copied before the field is overwritten, and handed over in aux_data_prev
        // before SairPrevEntrega is called. There is no save on this path, unlike the reopening
        // above.
        const QDate antes = prev.IsNull() ? QDate() : prev.AsDateTime().date();
        if (!m_os.Alterar())
            return TFinalizacao::fnNada;
        m_os.aux_data_prev = antes;
        campo(s, "DATAPREVENTREGA").SetAsDateTime(meiaNoite(hoje));
        m_os.SairPrevEntrega();
        return TFinalizacao::fnDataAtualizada;
    }
    if (!EscolherFinalizacao)
        return TFinalizacao::fnNada;
    const std::optional<EscolhaFinalizacao> escolha = EscolherFinalizacao(Dono);
    // Only these two exact statuses are accepted, so nothing else the dialog may return reaches
    // the table.
    if (!escolha ||
        (escolha->Status != QLatin1String("FINALIZADO") && escolha->Status != QLatin1String("CANCELADO")))
        return TFinalizacao::fnNada;
    TDBConnection& c = m_os.Conexao();
    // The same order as in unidade: drop what is pending, take the lock, write, commit, and only
    // then release the lock and reload.
    c.Rollback();
    if (!m_os.travarEdicao(cod))
        return TFinalizacao::fnNada;
    try {
        // Zero rows changed means the order was deleted meanwhile, which is reported as an error.
        // Without a valid chosen date the closing date is today, and a cancelled order receives
        // one too.
        if (c.ExecSQL(QStringLiteral(
                          R"(update "SERVICOS" set "STATUS" = :s, "DATAFECHA" = :d where "CODSERV" = :c)"),
                      {{QStringLiteral("s"), escolha->Status},
                       {QStringLiteral("d"), meiaNoite(escolha->Data.isValid() ? escolha->Data : hoje)},
                       {QStringLiteral("c"), cod}}) == 0)
            throw ERUVeException(QStringLiteral("OS não encontrada!"));
        c.Commit();
    } catch (const std::exception& e) {
        if (c.InTransaction() || c.TransactionLost())
            c.Rollback();
        m_os.liberarEdicao();
        ShowMessage(QStringLiteral("Erro ao finalizar: ") + QString::fromUtf8(e.what()));
        return TFinalizacao::fnNada;
    }
    m_os.liberarEdicao();
    recarregar();
    if (OnAlterado)
        OnAlterado();
    return TFinalizacao::fnFinalizada;
}

} // namespace talvex::services
