// The animal-care layout of the service order: the animal search, the charges and the animal record.
#include "services/prestserv3_dados.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "services/impressos_servicos.h"
#include "services/prestserv_dados.h"
#include "services/prestserv_parcelas.h"
#include "services/servicos_comuns.h"

#include <QDateTime>

namespace talvex::services {

using comum::abrir;
using comum::campo;
using comum::valor;

// This body prints nothing and ignores the order number. Its exception passes through
// FichaDoAnimal, which does not catch it, and so carries the message to the screen's caller.
void IImpressosServicos::FichaAnimal(int) {
    throw ERUVeException(QStringLiteral("A ficha do animal não está instalada nesta versão. Atualize o "
                                        "programa para imprimir."));
}

namespace {
// Animal names compare as the register keeps them, whatever the case typed.
const char* const kMesmoNome = R"(upper(btrim(v."MODELO")) = upper(:n) and not coalesce(v."INATIVO", false))";
} // namespace

// Opens the list of payment forms, which stays open for the screen, and then hooks this layout's
// rules onto the order's instalment data set. An empty user name is replaced by the connection's
// user, since the name is stamped on the instalments as their operator.
AtendimentoAnimal::AtendimentoAnimal(PrestServDados& dados, QString usuario)
    : m_dados(dados), m_usuario(std::move(usuario)) {
    if (m_usuario.isEmpty())
        m_usuario = dados.Conexao().User;
    m_formas = std::make_unique<TDBQuery>(&dados.Conexao());
    m_consulta = std::make_unique<TDBQuery>(&dados.Conexao());
    m_fonteFormas = std::make_unique<TDataSource>(m_formas.get());
    abrir(*m_formas,
          QStringLiteral(R"(select "CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC" from "CADFORMAPAGTO" )"
                         R"(order by "DESCFORMAPAGTO", "CODFORMAPAGTO")"));
    // Skipped while an order is being edited, because a rollback would also discard what that edit
    // has not yet committed.
    if (!dados.Editando())
        dados.Conexao().Rollback();
    regras();
}

// The handlers capture this object but sit on a data set reached through m_dados. Left in place,
// the next insert or post after this object is gone would call into freed memory.
AtendimentoAnimal::~AtendimentoAnimal() {
    TDBQuery& v = m_dados.ZTVcto();
    v.AfterInsert = nullptr;
    v.BeforePost = nullptr;
    v.AfterPost = nullptr;
}

// The instalment rules of this layout on the order's instalment data set: its own hand-added instalment,
// and the standard document's rules before and after a post (a deletion goes through ExcluirParcela).
void AtendimentoAnimal::regras() {
    // aux_parcela tells the handlers who is inserting: true for a row made by GerarCobranca, false
    // for one added by hand.
    TDBQuery& v = m_dados.ZTVcto();
    // Added by hand: due on the expected delivery for the services total; the focus stays.
    v.AfterInsert = [this](TDataSet&) {
        // PreencherParcela also posts, so a row added by hand is already complete and posted when
        // Append returns.
        if (!aux_parcela)
            PreencherParcela(1, 1, valor(m_dados.ZTPrestServ(), "TOTALSERV"));
    };
    v.BeforePost = [this](TDataSet&) { AntesDePostarParcela(m_dados); };
    // Generated rows skip the after-post rules, which works only because the flag is still true
    // during their Post. The before-post rules run for both kinds.
    v.AfterPost = [this](TDataSet&) {
        if (!aux_parcela)
            DepoisDePostarParcela(m_dados, Dono);
    };
}

// During an edit nothing new is created and the number of the current order is returned.
int AtendimentoAnimal::Incluir() {
    if (m_dados.Editando())
        return m_dados.CodServ();
    // Payment forms registered since the screen opened.
    m_formas->Refresh();
    const int numero = m_dados.Incluir();
    // Only a newly created order gets its closing date from the issue date; one that did not enter
    // insertion keeps its own.
    if (numero > 0 && m_dados.Incluindo()) {
        TDBQuery& s = m_dados.ZTPrestServ();
        campo(s, "DATAFECHA").SetValue(campo(s, "DATAEMISSAO").Value());
    }
    return numero;
}

// Resolves a typed animal name into the order's customer and animal, and returns the field that
// should take the focus. Without a customer it first finds one through the animal's last
// attendance; the animal is then looked up among that customer's. The order must be in edit,
// otherwise nothing changes.
AtendimentoAnimal::FocoBusca
AtendimentoAnimal::SairNomeAnimal(const QString& texto,
                                  const std::function<void(const QString&)>& consultaClientes) {
    if (!m_dados.Editando())
        return FocoBusca::Nenhum;
    TDBQuery& s = m_dados.ZTPrestServ();
    const QString nome = texto.trimmed();
    if (nome.isEmpty()) {
        // A blank name leaves an order that already has a customer as it is; without one, the
        // animal is cleared and the customer is asked for.
        if (!campo(s, "CODCLI").IsNull())
            return FocoBusca::Nenhum;
        campo(s, "CODVEICULO").Clear();
        return FocoBusca::CodCliente;
    }
    const QVariantMap pn{{QStringLiteral("n"), nome}};
    TDBConnection& c = m_dados.Conexao();
    FocoBusca foco = FocoBusca::Nenhum;
    if (campo(s, "CODCLI").IsNull()) {
        // Customers are counted, not animals: two animals of the same name under one customer give
        // 1.
        const int donos =
            c.ExecSQLScalar(QStringLiteral(R"(select count(distinct v."CODCLI") from "CADVEICULO" v )"
                                           R"(where %1)")
                                .arg(QLatin1String(kMesmoNome)),
                            pn)
                .toInt();
        // When the question is answered with yes, the customer search takes over with the typed
        // name and the order's fields stay as they were.
        if (PrestServDados::PerguntarVariosDonos(donos)) {
            if (consultaClientes)
                consultaClientes(nome);
            return FocoBusca::Nenhum;
        }
        // The animal's last attendance.
        abrir(*m_consulta,
              QStringLiteral(
                  R"(select s."SOLICITANTE", s."OBS", s."CODCLI", s."CODVEICULO" from "SERVICOS" s )"
                  R"(join "CADVEICULO" v on v."CODCLI" = s."CODCLI" and v."CODVEICULO" = s."CODVEICULO" )"
                  R"(where %1 order by s."CODSERV" desc limit 1)")
                  .arg(QLatin1String(kMesmoNome)),
              pn);
        // An animal that has never been on an order gives no customer to copy, so the operator has
        // to enter one.
        if (m_consulta->IsEmpty()) {
            m_consulta->Close();
            campo(s, "CODVEICULO").Clear();
            return FocoBusca::CodCliente;
        }
        QString solicitante = m_consulta->Fields(0).AsString();
        if (m_dados.Opcoes().Ligada(QStringLiteral("OS_SOLICITANTE_COM_OBS")))
            solicitante += QLatin1Char(' ') + m_consulta->Fields(1).AsString();
        if (solicitante.isEmpty())
            campo(s, "SOLICITANTE").Clear();
        else
            campo(s, "SOLICITANTE").SetAsString(solicitante.left(200));
        // The customer must be set here, because the animal search below filters by it.
        campo(s, "CODCLI").SetAsInteger(m_consulta->Fields(2).AsInteger());
        campo(s, "CODVEICULO").SetAsInteger(m_consulta->Fields(3).AsInteger());
        m_consulta->Close();
        foco = FocoBusca::DataAtendimento;
    }
    // The order's customer's animal of that name; the combo keeps listing all the customer's animals.
    QVariantMap pc = pn;
    pc.insert(QStringLiteral("c"), campo(s, "CODCLI").AsInteger());
    // Inactive animals are left out. If the customer has two of that name, with codes 12 and 30,
    // the lower code is taken.
    const QVariant animal =
        c.ExecSQLScalar(QStringLiteral(R"(select v."CODVEICULO" from "CADVEICULO" v where )"
                                       R"(v."CODCLI" = :c and %1 order by v."CODVEICULO" limit 1)")
                            .arg(QLatin1String(kMesmoNome)),
                        pc);
    // The customer is kept when no animal of that name is found; only the animal is cleared.
    if (animal.isNull()) {
        campo(s, "CODVEICULO").Clear();
    } else {
        campo(s, "CODVEICULO").SetAsInteger(animal.toInt());
        foco = FocoBusca::DataAtendimento;
    }
    // The customer's animals are queried again before Locate, so that the cursor is placed on the
    // fresh rows.
    m_dados.ConsultaVeiculos(-1);
    if (!animal.isNull())
        m_dados.ZQCadVeiculo().Locate(QStringLiteral("CODVEICULO"), animal);
    return foco;
}

// Appends as many instalments as the order's payment form defines, numbered after those already
// there. Returns false without adding a row when the order is not in edit or no form can be found.
bool AtendimentoAnimal::GerarCobranca() {
    if (!m_dados.Editando())
        return false;
    const QVariant forma = campo(m_dados.ZTPrestServ(), "CODFORMAPAGTO").Value();
    const QVariant parc =
        forma.isNull()
            ? QVariant()
            : m_dados.Conexao().ExecSQLScalar(
                  QStringLiteral(
                      R"(select coalesce("PARC", 0) from "CADFORMAPAGTO" where "CODFORMAPAGTO" = :f)"),
                  {{QStringLiteral("f"), forma}});
    // Null covers both no form chosen and a form no longer registered. A registered form with an
    // empty PARC reads as 0 through coalesce, so it shows no message and adds no instalment.
    if (parc.isNull()) {
        ShowMessage(QStringLiteral("Selecione a Forma de Pagamento!!!"));
        return false;
    }
    TDBQuery& v = m_dados.ZTVcto();
    const int n = parc.toInt();
    try {
        for (int i = 1; i <= n; ++i) {
            // Set again on every pass, because PreencherParcela clears it after posting. Without
            // it AfterInsert would treat the row as added by hand and fill it with the services
            // total.
            aux_parcela = true;
            v.Append();
            PreencherParcela(i, n, Currency());
        }
    } catch (...) {
        // Cleared first, so that the next row added by hand is filled by the handler. Only the
        // unfinished row is cancelled; instalments posted in earlier passes stay.
        aux_parcela = false;
        if (v.State() == TDataSetState::dsInsert)
            v.Cancel();
        throw;
    }
    aux_parcela = false;
    return true;
}

// Fills and posts the row just appended, so the data set must be in insertion. `i` and `n` matter
// only for generated rows, `x` only for those added by hand.
void AtendimentoAnimal::PreencherParcela(int i, int n, Currency x) {
    TDBQuery& s = m_dados.ZTPrestServ();
    TDBQuery& v = m_dados.ZTVcto();
    TDBConnection& c = m_dados.Conexao();
    const int codServ = m_dados.CodServ();
    const QVariantMap ps{{QStringLiteral("c"), codServ}};
    campo(v, "CODSERV").SetAsInteger(codServ);
    campo(v, "NP").SetAsInteger(0);
    // After the highest number given, so that a number never names two instalments of the order.
    campo(v, "PARCELA")
        .SetAsInteger(
            c.ExecSQLScalar(
                 QStringLiteral(
                     R"(select coalesce(max("PARCELA"), 0) + 1 from "VCTOVENDA" where "CODSERV" = :c)"),
                 ps)
                .toInt());
    if (aux_parcela) {
        // The days come from the form's schedule for instalment `i`. Without a schedule row the
        // result is 0, so the instalment falls due on the issue date.
        const int dias =
            c.ExecSQLScalar(
                 QStringLiteral(
                     R"(select coalesce("QTDEDIAS", 0) from "CADPARCFORMAPAGTO" where )"
                     R"("CODFORMAPAGTO" = :f and "NPARC" = :i order by "CODPARCFORMAPAGTO" limit 1)"),
                 {{QStringLiteral("f"), campo(s, "CODFORMAPAGTO").Value()}, {QStringLiteral("i"), i}})
                .toInt();
        campo(v, "VCTO").SetAsDateTime(
            QDateTime(campo(s, "DATAEMISSAO").AsDateTime().date().addDays(dias), QTime(0, 0)));
        // An order with no TIPO_OS is charged by its grand total, one with a type by its services
        // only.
        const Currency total =
            campo(s, "TIPO_OS").AsString().trimmed().isEmpty() ? m_dados.TotalGeral() : valor(s, "TOTALSERV");
        // Each instalment takes an equal share: 300 over 3 gives 100 each.
        campo(v, "VALOR").SetAsCurrency(total / Currency(n));
    } else {
        const TField& entrega = campo(s, "DATAPREVENTREGA");
        // Without an expected delivery the due date is left empty for the operator.
        if (entrega.IsNull())
            campo(v, "VCTO").Clear();
        else
            campo(v, "VCTO").SetAsDateTime(QDateTime(entrega.AsDateTime().date(), QTime(0, 0)));
        campo(v, "VALOR").SetAsCurrency(x);
    }
    for (const char* f : {"VALORPAGO", "VALORPAGOATUAL", "DESC_VALOR", "VALOR_ACRES", "VALORPAGOPARCIAL"})
        campo(v, f).SetAsCurrency(Currency());
    campo(v, "PAGTOEFETIVADO").SetAsString(QStringLiteral("N"));
    campo(v, "DATA").SetValue(campo(s, "DATAEMISSAO").Value());
    campo(v, "CODDEPTO").SetValue(campo(s, "CODDEPTO").Value());
    campo(v, "OPERADOR").SetAsString(m_usuario.left(40));
    campo(v, "DATA_OPERADOR").SetAsDateTime(QDateTime::currentDateTime());
    campo(v, "NF").SetAsString(QString::number(codServ));
    campo(v, "COMANDAS_VINCULADAS").SetAsString(QStringLiteral("{0}"));
    v.Post();
    // Cleared only after Post, whose handler still has to see the flag.
    aux_parcela = false;
}

bool AtendimentoAnimal::IncluirParcela() {
    TDBQuery& v = m_dados.ZTVcto();
    if (!m_dados.Editando() || !v.Active())
        return false;
    // With the flag off, Append itself fills and posts the row through AfterInsert, which is why
    // no filling call follows.
    aux_parcela = false;
    try {
        v.Append();
    } catch (...) {
        // A failure inside the handler can leave the row half filled and still in insertion, so it
        // is cancelled before the error goes on.
        if (v.State() == TDataSetState::dsInsert)
            v.Cancel();
        throw;
    }
    return true;
}

bool AtendimentoAnimal::ExcluirParcela() {
    TDBQuery& v = m_dados.ZTVcto();
    if (!m_dados.Editando() || !v.Active() || v.IsEmpty())
        return false;
    // The namespace is needed because the plain name would find this member instead of the shared
    // function.
    talvex::services::ExcluirParcela(m_dados);
    return true;
}

bool AtendimentoAnimal::FichaDoAnimal() {
    const int cod = m_dados.CodServ();
    // The record is printed only for an order that has a number and is not in edit.
    if (cod <= 0 || m_dados.Editando())
        return false;
    ImpressosInstalados().FichaAnimal(cod);
    return true;
}

} // namespace talvex::services
