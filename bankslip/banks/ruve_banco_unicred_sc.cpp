// Unicred SC, issued through Bradesco (237): the free field, the kind of document and the CNAB 400 detail.
#include "bankslip/banks/ruve_banco_unicred.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_unicred_sc_registros.h"
#include <cmath>

namespace talvex::bankslip::unicred {} // namespace talvex::bankslip::unicred

using namespace talvex::bankslip;

TRUVeBancoUnicredSC::TRUVeBancoUnicredSC(TRUVeBanco* AOwner) : TRUVeBancoUnicredRS(AOwner) {
    static const Tabelas400 tabelas400{nullptr, &unicred::detalheSC400(), nullptr, true};
    fpTabelas400 = &tabelas400;
    fpRecusaRemessa240 = QStringLiteral("Unicred SC: remessa CNAB 240 não permitida; use o layout CNAB 400.");
    Identificar({.numero = 237, .digito = 2, .nome = "BRADESCO"});
    Identificar({.tamanhoNossoNumero = 11, .parametroMovimento = "MX"});
}

QString TRUVeBancoUnicredSC::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString conta = c->Conta().size() > 7 ? c->Conta().right(7) : c->Conta();
    return fitLeft(onlyDigits(c->Agencia()), fpTamanhoAgencia).left(4) + carteiraDoisDigitos(RUVeTitulo) +
           fitLeft(RUVeTitulo->NossoNumero(), 11) + fitLeft(conta, 7) + QLatin1Char('0');
}

QString TRUVeBancoUnicredSC::DefineEspecieDoc(TRUVeTitulo* ATitulo) {
    static const QHash<QString, QString> codigos = {
        {QStringLiteral("DM"), QStringLiteral("01")},  {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")},  {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("REC"), QStringLiteral("05")}, {QStringLiteral("LC"), QStringLiteral("10")},
        {QStringLiteral("ND"), QStringLiteral("11")},  {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("OU"), QStringLiteral("99")},
    };
    const QString codigo = codigos.value(ATitulo->EspecieDoc.trimmed());
    if (!codigo.isEmpty())
        return codigo;
    // The record holds two characters: a kind the bank does not list must be its two-character code.
    if (ATitulo->EspecieDoc.size() != 2)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: a espécie \"%2\" não tem código na Unicred SC; informe "
                           "DM, NP, NS, CS, REC, LC, ND, DS, OU ou um código de dois caracteres.")
                .arg(ATitulo->NossoNumero(), ATitulo->EspecieDoc));
    return ATitulo->EspecieDoc;
}

void TRUVeBancoUnicredSC::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& d) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = t->Sacado();
    const bool comMulta = t->PercentualMulta > 0;
    // The kind of document, checked by the standard detail, comes before the number.
    QString nosso, digito;
    DefineNossoNumeroRemessa(nosso, digito, t);
    d.setCount("agencia", integerOrZero(onlyDigits(cedente->Agencia())))
        .setCount("conta", integerOrZero(onlyDigits(cedente->Conta())))
        .set("contaDigito", cedente->ContaDigito)
        .set("codigoMulta", comMulta ? "2" : "0")
        .setCount("multa", comMulta ? std::llround(t->PercentualMulta * 100) : 0)
        .set("nossoNumero", nosso)
        .set("digito", digito)
        .setAmount("descontoAntecipado", t->ValorDescontoAntDia)
        .set("endereco", sacado.Logradouro + QLatin1Char(' ') + sacado.Numero)
        .set("mensagem", t->Mensagem.isEmpty() ? QString() : t->Mensagem.first());
}
