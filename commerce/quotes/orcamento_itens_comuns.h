#pragma once

// The steps both quote screens take alike: the header's required customer and seller, the product search by
// description and the item row's edit, post, cancel and delete.

#include <QString>

class TDBConnection;
class TDBQuery;
class TDataSet;

namespace talvex::commerce::itens_orcamento {

// False, with "Informe o cliente!" or "Informe o vendedor!", while the quote lacks either.
bool ClienteEVendedorInformados(TDataSet& cabecalho);

// The active products whose description holds texto (accents and case ignored), by description; closed
// while the quote is not edited or texto is blank.
void PesquisarProdutos(TDBQuery& produtos, const QString& texto, bool editando);
// The current item row put in edit (kept when already there); false without an item or an edited quote.
bool AlterarLinha(TDBQuery& itens, bool editando);
// The item row being edited posted in a savepoint (a refused row raises still open, nothing of it written);
// a row without a product is dropped with the message. True when a row was posted.
bool PostarLinha(TDBConnection& c, TDBQuery& itens);
void CancelarLinha(TDBQuery& itens);
// The current item deleted in a savepoint, a row still being inserted just dropped. True when a stored row
// was deleted.
bool ExcluirLinha(TDBConnection& c, TDBQuery& itens, bool editando);

} // namespace talvex::commerce::itens_orcamento
