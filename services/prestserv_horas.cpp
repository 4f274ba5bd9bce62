// The hour bank of the service-order record (layout 4) and the discount on its services.
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "services/prestserv_dados.h"
#include "services/servicos_comuns.h"

#include <QHash>
#include <memory>

namespace talvex::services {

using namespace comum;

namespace {
// A row's hours: whole minutes from start to end over 60, never negative; 0 without both dates.
double horasDaLinha(const TDataSet& d) {
    const TField &ini = campo(d, "DATA_INICIO"), &fim = campo(d, "DATA_FINAL");
    if (ini.IsNull() || fim.IsNull())
        return 0;
    // Integer division drops the odd seconds before the hours are taken: 08:00:00 to 09:30:45 is
    // 5445 seconds, 90 whole minutes, 1.5 hours. totaisHoras floors each row to whole minutes in
    // SQL in the same way, so the grid and the stored totals agree.
    const qint64 minutos = ini.AsDateTime().secsTo(fim.AsDateTime()) / 60;
    return minutos > 0 ? double(minutos) / 60.0 : 0;
}
} // namespace

// Turns on the rental behaviour first, then the hour bank on top of it. The objects, fields and
// handlers below are set up a single time: the m_bancoHora test ends a repeated call before it
// could add the same fields again or wrap the m_itens handler around itself.
void PrestServDados::UsarBancoHoras() {
    UsarLocacao();
    BancoHoras = true;
    if (m_bancoHora)
        return;
    m_bancoHora = std::make_unique<TDBQuery>(m_conexao.get());
    m_fonteBancoHora = std::make_unique<TDataSource>(m_bancoHora.get());
    m_bancoHora->AddCalculatedField(QStringLiteral("Total_Hora"), TFieldType::ftFloat).DisplayFormat =
        QStringLiteral("0.00");
    m_bancoHora->AddCalculatedField(QStringLiteral("Total_Valor_Hora"), TFieldType::ftBCD).DisplayFormat =
        QStringLiteral("#,##0.00");
    // The employee of each row by name, from the screen's employee list.
    m_bancoHora->AddLookupField(QStringLiteral("NomeOperador"), TFieldType::ftString, QStringLiteral("CODVEND"),
                                m_vendedores.get(), QStringLiteral("CODVEND"), QStringLiteral("NOME"), 80);
    // A product row's composition by the description of its supply product, read once per composition.
    m_itens->Close();
    // The field joins m_itens while the query is closed, and the handler set further down fills it
    // for each row.
    m_itens->AddCalculatedField(QStringLiteral("COMPOSICAO"), TFieldType::ftString, 100);
    auto nomes = std::make_shared<QHash<int, QString>>();
    // The handler already on m_itens is kept and run first, so the fields it calculates go on
    // working next to COMPOSICAO. The name cache is held by a shared pointer because the handler
    // outlives this method.
    const TDataSetNotifyEvent antes = m_itens->OnCalcFields;
    m_itens->OnCalcFields = [this, antes, nomes](TDataSet& d) {
        if (antes)
            antes(d);
        const int comp = campo(d, "CODPROD_COMP").AsInteger();
        if (comp > 0 && !nomes->contains(comp))
            nomes->insert(comp, m_conexao
                                    ->ExecSQLScalar(QStringLiteral(
                                                        R"(select p."DESCRICAO" from "CADPROD_COMP" k join "CADPROD" p )"
                                                        R"(on p."CODPROD" = k."CODPROD_SUPR" where k."CODPROD_COMP" = :k)"),
                                                    {{QStringLiteral("k"), comp}})
                                    .toString());
        d.FieldByName(QStringLiteral("COMPOSICAO")).SetAsString(comp > 0 ? nomes->value(comp) : QString());
    };
    m_bancoHora->OnCalcFields = [](TDataSet& d) {
        const double horas = horasDaLinha(d);
        d.FieldByName(QStringLiteral("Total_Hora")).SetAsFloat(horas);
        // The percentage is an addition to the hourly rate. With PERCENT_HORA 50, VALOR_HORA 40
        // and 1.5 hours the row shows 1.5 * 40 * 1.5 = 90.00.
        const Currency fator = Currency(1) + valor(d, "PERCENT_HORA") / Currency(100);
        d.FieldByName(QStringLiteral("Total_Valor_Hora"))
            .SetAsCurrency(fator * valor(d, "VALOR_HORA") * Currency(horas));
    };
}

// Lists rows that match both the order and its customer. While the order is closed or has no
// customer, -1 is sent as the customer code, so hours entered under another customer of the same
// order are not listed.
void PrestServDados::abrirBancoHoras(int codServ) {
    const QVariant cli = m_servicos->Active() && !campo(*m_servicos, "CODCLI").IsNull()
                             ? campo(*m_servicos, "CODCLI").Value()
                             : QVariant(-1);
    abrir(*m_bancoHora,
          QStringLiteral(R"(select * from "BANCO_HORA" where "CODSERV" = :c and "CODCLI" = :cli )"
                         R"(order by "DATA_INICIO" nulls last, "ID_BANCO_HORA")"),
          {{QStringLiteral("c"), codServ}, {QStringLiteral("cli"), cli}});
}

void PrestServDados::IncluirHora() {
    if (!m_editando)
        return;
    PostarHora();
    // The order's customer may have been chosen since the rows were read.
    abrirBancoHoras(CodServ());
    m_bancoHora->Append();
    // Both keys are written into the new row because abrirBancoHoras and totaisHoras filter on the
    // pair; a row lacking either would drop out of the list and the totals.
    campo(*m_bancoHora, "CODSERV").SetAsInteger(CodServ());
    campo(*m_bancoHora, "CODCLI").SetValue(campo(*m_servicos, "CODCLI").Value());
    campo(*m_bancoHora, "OPERADOR").SetAsString(m_sessao.Usuario.left(40));
}

// True means that nothing is left pending, which includes having had no row in edit. False comes
// back only for an end before its start, and the row then stays in edit for correction. A row with
// one of its dates empty is accepted and counts as zero hours.
bool PrestServDados::PostarHora() {
    TDBQuery& h = *m_bancoHora;
    if (!m_editando || !editandoLinha(h))
        return true;
    const TField &ini = campo(h, "DATA_INICIO"), &fim = campo(h, "DATA_FINAL");
    if (!ini.IsNull() && !fim.IsNull() && fim.AsDateTime() < ini.AsDateTime()) {
        const TFormatSettings& f = TFormatSettings::Brazil();
        ShowMessage(
            QStringLiteral("Banco de Horas: o lançamento de %1 termina antes de começar (%2). Corrija a "
                           "Data Final.")
                .arg(DateTimeToStr(ini.AsDateTime(), f), DateTimeToStr(fim.AsDateTime(), f)));
        return false;
    }
    h.Post();
    // The totals follow the Post because they are summed from the table, where a row still in edit
    // does not show.
    AtualizaTotalizadores();
    return true;
}

void PrestServDados::ExcluirHora() {
    TDBQuery& h = *m_bancoHora;
    if (!m_editando || !h.Active())
        return;
    // A row in edit is only abandoned: a new one disappears, a stored one returns to its saved
    // values. Deleting a stored row needs it to be out of edit.
    if (editandoLinha(h))
        h.Cancel();
    else if (!h.IsEmpty())
        h.Delete();
    AtualizaTotalizadores();
}

// Over the rows the tab lists (the order's with its customer): hours, minutes and value.
void PrestServDados::totaisHoras() {
    // The inner select gives each row its whole minutes as m; PostgreSQL's greatest ignores nulls,
    // so a row without both dates gives 0. QTDE_MINUTO is summed on its own and takes no part in
    // the value. Rows of 90 and 45 minutes make 135, stored as 2.25 in TOTAL_HORAS, and 90 minutes
    // at 40 with 50 percent add 1.5 * 40 * 90 / 60 = 90. The value is rounded once, after the sum.
    abrir(
        *m_consulta,
        QStringLiteral(
            R"(select coalesce(sum(h.m), 0)::text, coalesce(sum(h."QTDE_MINUTO"), 0)::text, )"
            R"(coalesce(sum((1 + coalesce(h."PERCENT_HORA", 0) / 100) * coalesce(h."VALOR_HORA", 0) * h.m / 60), 0)::text )"
            R"(from (select greatest(floor(extract(epoch from "DATA_FINAL" - "DATA_INICIO") / 60), 0) as m, * )"
            R"(from "BANCO_HORA" where "CODSERV" = :c and "CODCLI" = :cli) h)"),
        {{QStringLiteral("c"), CodServ()},
         {QStringLiteral("cli"),
          campo(*m_servicos, "CODCLI").IsNull() ? QVariant(-1) : campo(*m_servicos, "CODCLI").Value()}});
    const double minutosTrabalhados = m_consulta->Fields(0).AsString().toDouble();
    const double minutos = m_consulta->Fields(1).AsString().toDouble();
    const double valorHoras = m_consulta->Fields(2).AsString().toDouble();
    m_consulta->Close();
    campo(*m_servicos, "TOTAL_HORAS").SetAsFloat(minutosTrabalhados / 60.0);
    campo(*m_servicos, "TOTAL_MINUTOS").SetAsCurrency(ArredondaCentavos(Currency(minutos)));
    campo(*m_servicos, "TOTAL_VALOR_HORA").SetAsCurrency(ArredondaCentavos(Currency(valorHoras)));
}

double PrestServDados::TotalGeralHoras() const {
    if (!m_servicos->Active())
        return 0;
    double m = comum::numero(campo(*m_servicos, "TOTAL_MINUTOS"));
    int h = 0;
    while (m >= 60) {
        ++h;
        m -= 60;
    }
    return comum::numero(campo(*m_servicos, "TOTAL_HORAS")) + h + m / 100.0;
}

// TOTALSERV is net once a discount has been applied, so the gross is found by adding the discount
// back: 180 net with 20 off gives 200.
Currency PrestServDados::SubTotalServicos() const {
    if (!m_servicos->Active())
        return Currency();
    return valor(*m_servicos, "TOTALSERV") + valor(*m_servicos, "V_DESC_SERV");
}

namespace {
// Percentage and value describe the same discount and are cleared together, so neither is left
// without the other.
void zerarDesconto(TDataSet& s) {
    campo(s, "P_DESC_SERV").SetAsCurrency(Currency());
    campo(s, "V_DESC_SERV").SetAsCurrency(Currency());
}
} // namespace

// Entering either discount gives the services back their gross total, so that leaving applies it once.
void PrestServDados::EntrarDescPercServ() {
    if (!m_editando)
        return;
    TDBQuery& s = *m_servicos;
    if (valor(s, "P_DESC_SERV") > Currency())
        campo(s, "TOTALSERV")
            .SetAsCurrency(ArredondaCentavos(valor(s, "TOTALSERV") + valor(s, "V_DESC_SERV")));
    else
        zerarDesconto(s);
}

// Expects TOTALSERV to be gross, as EntrarDescPercServ leaves it. With 10 percent on 200 the
// discount is 20 and the net 180. Without the entering step first, the percentage would be taken
// from 180.
void PrestServDados::SairDescPercServ() {
    if (!m_editando)
        return;
    TDBQuery& s = *m_servicos;
    const Currency p = valor(s, "P_DESC_SERV"), total = valor(s, "TOTALSERV");
    if (p > Currency()) {
        campo(s, "V_DESC_SERV").SetAsCurrency(ArredondaCentavos(p * total / Currency(100)));
        campo(s, "TOTALSERV").SetAsCurrency(ArredondaCentavos((Currency(1) - p / Currency(100)) * total));
    } else {
        zerarDesconto(s);
    }
}

void PrestServDados::EntrarDescValorServ() {
    if (!m_editando)
        return;
    TDBQuery& s = *m_servicos;
    if (valor(s, "V_DESC_SERV") > Currency())
        campo(s, "TOTALSERV")
            .SetAsCurrency(ArredondaCentavos(valor(s, "TOTALSERV") + valor(s, "V_DESC_SERV")));
    else
        zerarDesconto(s);
}

// Returns false when the order is not in edit or has no services total to discount, and true when
// the discount was applied or simply cleared. Like the percentage pair, it relies on
// EntrarDescValorServ having restored the gross total.
bool PrestServDados::SairDescValorServ() {
    if (!m_editando)
        return false;
    TDBQuery& s = *m_servicos;
    const Currency v = valor(s, "V_DESC_SERV"), total = valor(s, "TOTALSERV");
    if (v <= Currency()) {
        zerarDesconto(s);
        return true;
    }
    if (total <= Currency()) {
        zerarDesconto(s);
        ShowMessage(
            QStringLiteral("Não há serviços para descontar: lance os serviços antes do Desc. R$ Serv.!"));
        return false;
    }
    // The percentage is derived from the gross read above, before TOTALSERV is reduced: 20 off 200
    // gives 10 percent and leaves 180.
    campo(s, "P_DESC_SERV").SetAsFloat(v.toDouble() / total.toDouble() * 100.0);
    campo(s, "TOTALSERV").SetAsCurrency(ArredondaCentavos(total - v));
    // ACRESCIMO kept as a percentage is worked out again after TOTALSERV has been written: with
    // SubTotal at 180 and ACRESCIMO_P at 5 it becomes 9.
    if (valor(s, "ACRESCIMO_P") > Currency())
        campo(s, "ACRESCIMO").SetAsCurrency(SubTotal() * valor(s, "ACRESCIMO_P") / Currency(100));
    return true;
}

} // namespace talvex::services
