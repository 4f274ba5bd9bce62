#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace talvex::finance {
// One instalment as a slip run, its print and its mail take it: the instalment's own columns, its customer's
// and the city of its customer's register. Read strictly from the lookup's row; the origin keys and the
// instalment number are empty when the row has none.
struct TParcelaBoleto {
    int ID_VCTOVENDA = 0;
    int CODCLI = 0;
    std::optional<int> CODVENDA, CODSERV, CODREC_AVULSO, PARCELA;
    QDate VCTO;
    double VALOR = 0;
    Currency VALOR_ABATIMENTO;
    double MORA_DIA = 0, MULTA_VCTO = 0;
    bool BOLETO_BANCO = false, BOLETO_AGRUPADO = false;
    // As stored: the digits of the bank number, empty when none was given.
    QString NOSSO_NUMERO;
    QString NOSSO_NUMERO_CORRESPONDENTE, SEU_NUMERO, NUMERO_DOC, NF, TIPOPAGTO, TIPO_OCORRENCIA,
        MOTIVO_OCORRENCIA, NUM_BANCO, NUM_CONTA, PIX_TXID, PIX_URL, PIX_EMV;
    // The customer.
    QString NOME, RAZAOSOC, CPF, RUA, NUMERO, BAIRRO, CEP, COMPLEMENTO, UF, TEL, TEL2, TEL3, EMAIL;
    QString BOLETO_TIPO_DESCONTO;
    double BOLETO_VALOR_DESCONTO = 0;
    // The customer's city in the city table; empty when the register names none.
    QString CIDADE, UF_CIDADE;

    // A key or number as text: empty when there is none.
    static QString Texto(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }
};
} // namespace talvex::finance
