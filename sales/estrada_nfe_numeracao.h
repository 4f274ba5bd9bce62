#pragma once

// Drawing the number of a sale's NF-e or NFC-e. Each draw is a transaction of its own on the given
// connection: the number comes from the schema's counter of the sale's company, model and series
// (talvex_proximo_numero_df), which only grows and whose row stays locked to the commit, so two workstations
// never draw the same number and a number once given never comes again, also when its sale is deleted.

#include <QString>
#include <cstdint>

class TDBConnection;

namespace RUVeNFeConversao {
enum class TDFeModeloDF : std::uint8_t;
}

namespace talvex::sales {

// The next number of the sale's company (its NOME_EMPRESA, else cpfCnpjEmpresa: the logged-in company's
// CPF/CNPJ field as VENDAS.NOME_EMPRESA holds it). The first draw of a company starts after what was given
// before the counter: for an NF-e one more than the larger of the company's highest VENDAS.NF (every
// company's when it has none) and every company's highest COMPRAS.NF; for an NFC-e one more than the highest
// N_CFE of the NFC-e sales (MODELO_DF 'NFCE') of all companies. A sale that already has its number keeps it.
// Returns the number.
int SortearNumeroDF(TDBConnection& conexao, RUVeNFeConversao::TDFeModeloDF modelo, int codVenda,
                    const QString& cpfCnpjEmpresa);

} // namespace talvex::sales
