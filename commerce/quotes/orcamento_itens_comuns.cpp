/*
 * Guards and row operations for the items of a quote, working on datasets the caller owns and
 * keeping no state here. A row goes into edit through AlterarLinha and leaves it through
 * PostarLinha or CancelarLinha, while ExcluirLinha removes a stored one. Refusals come back as
 * false; database errors pass through as exceptions.
 */
#include "commerce/quotes/orcamento_itens_comuns.h"

#include "commerce/dados_comuns.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::commerce::itens_orcamento {

using comum::campo;
using comum::editandoLinha;

bool ClienteEVendedorInformados(TDataSet& cabecalho) {
    if (campo(cabecalho, "CODCLI").IsNull()) {
        ShowMessage(QStringLiteral("Informe o cliente!"));
        return false;
    }
    if (campo(cabecalho, "CODVEND").IsNull()) {
        ShowMessage(QStringLiteral("Informe o vendedor!"));
        return false;
    }
    return true;
}

void PesquisarProdutos(TDBQuery& produtos, const QString& texto, bool editando) {
    // Closed before the test, so a blank text or a quote not being edited also clears the previous
    // results.
    produtos.Close();
    if (!editando || texto.trimmed().isEmpty())
        return;
    // A null PROD_INATIVO counts as active, and CODPROD settles the order of equal descriptions.
    comum::abrir(produtos,
                 QStringLiteral(R"(select * from "CADPROD" where sem_acentos(upper("DESCRICAO")) like )"
                                R"(sem_acentos(upper(:texto)) and not COALESCE("PROD_INATIVO", false) )"
                                R"(order by "DESCRICAO", "CODPROD")"),
                 {{QStringLiteral("texto"), QLatin1Char('%') + texto + QLatin1Char('%')}});
}

bool AlterarLinha(TDBQuery& itens, bool editando) {
    if (!editando || !itens.Active() || itens.IsEmpty())
        return false;
    if (!editandoLinha(itens))
        itens.Edit();
    return true;
}

bool PostarLinha(TDBConnection& c, TDBQuery& itens) {
    if (!editandoLinha(itens))
        return false;
    if (campo(itens, "CODPROD").IsNull() || campo(itens, "CODPROD").AsInteger() <= 0) {
        ShowMessage(QStringLiteral("Nenhum item foi selecionado, operação cancelada!"));
        itens.Cancel();
        return false;
    }
    c.RunInSavepoint([&] { itens.Post(); });
    return true;
}

void CancelarLinha(TDBQuery& itens) {
    if (editandoLinha(itens))
        itens.Cancel();
}

bool ExcluirLinha(TDBConnection& c, TDBQuery& itens, bool editando) {
    if (!editando || !itens.Active())
        return false;
    // Tested before IsEmpty and Delete: cancelling a new row and going on would delete whichever
    // stored row became current.
    if (itens.State() == TDataSetState::dsInsert) {
        itens.Cancel();
        return false;
    }
    if (itens.IsEmpty())
        return false;
    CancelarLinha(itens);
    c.RunInSavepoint([&] { itens.Delete(); });
    return true;
}

} // namespace talvex::commerce::itens_orcamento
