// The quote header's field rules: customer, discount, issue date and the reminder after saving.
#include "commerce/quotes/orcamento_dados.h"

#include "commerce/dados_comuns.h"
#include "commerce/quotes/modelo_dao_orc.h"
#include "platform/base/dialogs.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::commerce {

using comum::campo;
using comum::numero;

// Carries the customer's terms into the header. Form 3 with a fixed due day sets form 3 and leaves
// it as the only one offered; form 3 without the day just sets it; no form gives form 1 to
// customer 1 and empties the field for the others.
void OrcamentoDados::SairCliente() {
    if (!m_editando)
        return;
    TDBQuery& v = *m_vendas;
    // Cleared before anything else, so that the single form of the customer chosen earlier does
    // not stay in force for this one.
    FormaPagtoUnica = 0;
    if (m_opcoes.Ligada(QStringLiteral("OPCAO_PRECO_POR_FORMA_PAGTO")) && !campo(v, "CODCLI").IsNull()) {
        comum::abrir(
            *m_consulta,
            QStringLiteral(R"(select "CODFORMAPAGTO_CLI", "DIA_VCTO_MES_SUB", "DESC_CLI" from "CADCLI" )"
                           R"(where "CODCLI" = :c)"),
            {{QStringLiteral("c"), campo(v, "CODCLI").AsInteger()}});
        if (!m_consulta->IsEmpty()) {
            const int forma = m_consulta->Fields(0).AsInteger();
            const bool diaFixo = !m_consulta->Fields(1).IsNull();
            const double desconto = numero(m_consulta->Fields(2));
            if (forma > 0 && diaFixo) {
                campo(v, "CODFORMAPAGTO").SetAsInteger(forma);
                FormaPagtoUnica = forma; // the form list shows this form alone
            } else if (forma < 1) {
                if (campo(v, "CODCLI").AsInteger() == 1)
                    campo(v, "CODFORMAPAGTO").SetAsInteger(1);
                else
                    campo(v, "CODFORMAPAGTO").Clear();
            } else {
                campo(v, "CODFORMAPAGTO").SetAsInteger(forma);
            }
            // The discount is overwritten even when the customer has none, so the previous
            // customer's does not remain.
            campo(v, "DESCONTO").SetAsFloat(desconto > 0 ? desconto : 0);
        }
        m_consulta->Close();
    }
    // Code 0 or null is the customer without register, whose typed name and contacts must be kept.
    if (!campo(v, "CODCLI").IsNull() && campo(v, "CODCLI").AsInteger() != 0)
        for (const char* c : {"NOME_ORC", "TEL_ORC", "TEL_ORC_2", "EMAIL_ORC", "CIDADE_ORC", "UF_ORC"})
            campo(v, c).Clear();
}

// Puts the discount back into TOTAL, the counterpart of SairDescontoValor: with SUBTOTAL 100 and
// DESCVALOR 10, TOTAL goes from 90 to 100 on entering and back to 90 on leaving. The two work on
// TOTAL itself, so each leaving needs its entering first.
void OrcamentoDados::EntrarDesconto() {
    if (m_editando && numero(campo(*m_vendas, "DESCVALOR")) > 0)
        campo(*m_vendas, "TOTAL")
            .SetAsFloat(numero(campo(*m_vendas, "TOTAL")) + numero(campo(*m_vendas, "DESCVALOR")));
}

void OrcamentoDados::SairDescontoPercentual() {
    if (!m_editando)
        return;
    TDBQuery& v = *m_vendas;
    const double subtotal = numero(campo(v, "SUBTOTAL"));
    if (numero(campo(v, "DESCONTO")) > 0) {
        campo(v, "DESCVALOR").SetAsFloat(RoundTo(numero(campo(v, "DESCONTO")) / 100 * subtotal, -2));
        campo(v, "TOTAL").SetAsFloat(subtotal - numero(campo(v, "DESCVALOR")));
    } else {
        // No percentage means no discount, so the amount is cleared too; TOTAL keeps what
        // EntrarDesconto restored.
        campo(v, "DESCVALOR").SetAsFloat(0);
        campo(v, "DESCONTO").SetAsFloat(0);
    }
}

void OrcamentoDados::SairDescontoValor() {
    if (!m_editando)
        return;
    TDBQuery& v = *m_vendas;
    const double valor = numero(campo(v, "DESCVALOR"));
    if (valor <= 0)
        return;
    const double subtotal = numero(campo(v, "SUBTOTAL"));
    campo(v, "TOTAL").SetAsFloat(numero(campo(v, "TOTAL")) - valor);
    // Without a subtotal there is no percentage to speak of.
    campo(v, "DESCONTO").SetAsFloat(subtotal != 0 ? RoundTo(valor / subtotal * 100, -2) : 0);
}

bool OrcamentoDados::ConferirDataEmissao() {
    // The rule applies only to a consigned quote under edit, and today is the server's date, not
    // the workstation's. An issue date equal to today passes.
    if (!m_editando || campo(*m_vendas, "STATUS").AsString() != QString::fromUtf8(kStatusConsignado) ||
        hojeNoServidor() <= campo(*m_vendas, "DATA").AsDate())
        return true;
    ApplicationMessageBox(QStringLiteral("Data deve ser igual ou maior que hoje!"), QStringLiteral("Atenção"),
                          MB_ICONWARNING);
    return false;
}

bool OrcamentoDados::SalvarComLembrete() {
    if (!Salvar())
        return false;
    // The reminder comes after a successful save and does not alter the result.
    if (campo(*m_vendas, "STATUS").AsString() == QString::fromUtf8(kStatusConsignado))
        ApplicationMessageBox(
            QStringLiteral("Para CONSIGNADO verificar se é necessário alterar a data para o dia seguinte!"),
            QStringLiteral("Lembrete"), MB_ICONWARNING);
    return true;
}

} // namespace talvex::commerce
