#pragma once

// Drawing the number of a sale's NF-e or NFC-e. Each draw is a transaction of its own on the given
// connection: a transaction-scoped advisory lock of the model (one for every NF-e, one for every NFC-e,
// whatever the company) is taken before the maxima are read, and only the number (and, for an NF-e, the
// instalments without a number) is written and committed, so two workstations never draw the same number
// and no number is skipped.

#include <QString>
#include <cstdint>

class TDBConnection;

namespace RUVeNFeConversao {
enum class TDFeModeloDF : std::uint8_t;
}

namespace talvex::sales {

// NF-e: one more than the larger of the company's highest VENDAS.NF (every company's when it has none) and
// every company's highest COMPRAS.NF. NFC-e: one more than the highest N_CFE of the NFC-e sales
// (MODELO_DF 'NFCE') of all companies. A sale that already has its number keeps it. Returns the number.
// cpfCnpjEmpresa is the logged-in company's CPF/CNPJ field as VENDAS.NOME_EMPRESA holds it.
int SortearNumeroDF(TDBConnection& conexao, RUVeNFeConversao::TDFeModeloDF modelo, int codVenda,
                    const QString& cpfCnpjEmpresa);

} // namespace talvex::sales
