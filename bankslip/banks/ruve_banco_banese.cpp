// Banese: identity, nosso número digit, ASBACE key, barcode, printed fields, the CNAB 400 remittance and
// return, and its code tables.
#include "bankslip/banks/ruve_banco_banese.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_banese_registros.h"
#include "bankslip/banks/ruve_bancos_asbace.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

// Makes bank 47 available to the slip engine and supplies what is particular to it. The
// constructor hands the base class pointers to static record layouts and code tables, which the
// shared remittance and return code then works with. The check digit is the common piece: it
// closes the printed nosso número, which goes into the ASBACE key, and it is written in the CNAB
// 400 detail. Building a barcode stores the key in fASBACE, and ASBACE() shows that last one. The
// CNAB 400 records are filled and read through the asbace functions.
TALVEX_BANCO(cobBanese, TRUVeBancoBanese, 47);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBanese, 400, "02 03 04 05 06 07 08 09 11 12 13 14 17 19 20 21 22 23 24 25 26 27 28 30 40 42 43 51 52 53 98 99");
// The same codes as the CNAB 400 list, plus 29, 33, 34 and 35.
TALVEX_BANCO_OCORRENCIAS(cobBanese, 240, "02 03 04 05 06 07 08 09 11 12 13 14 17 19 20 21 22 23 24 25 26 27 28 29 30 33 34 35 40 42 43 51 52 53 98 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// An integer of the account as the bank's records hold it, digits only.
qint64 contaInteira(const TRUVeCedente* c) {
    // The conversion drops leading zeros, so "00012345" becomes 12345 and callers pad it again to
    // their own width. Empty text or a letter fails the conversion; a minus sign would pass it,
    // hence the separate test for negatives.
    bool ok = false;
    const qint64 conta = c->Conta().trimmed().toLongLong(&ok);
    if (!ok || conta < 0)
        throw ERUVeBoleto(QStringLiteral("Conta \"%1\" inválida para o Banese: só dígitos.").arg(c->Conta()));
    return conta;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoBanese::TRUVeBancoBanese(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // A refused entry's motives come in a segment W right after its T.
    fpOutrosSegmentosSemU240 = true;
    // Only the four requests whose code is particular to this bank are listed; the others come
    // from remessaPadrao(). The tables of this constructor are static because the object keeps
    // plain pointers to them, and all instances share them.
    static const TabelaOcorrenciasRemessa movimentos400 = {
        .linhas = {{O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaCancelarInstrucaoProtesto, 18},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 20},
                   {O::toRemessaOutrasOcorrencias, 31}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos400 = &movimentos400;
    fpRetornoDetalhe400 = &banese::retornoDetalhe400();
    Identificar({.numero = 47, .digito = 7, .nome = "Banese", .tamanhoNossoNumero = 9});
    Identificar({.tamanhoAgencia = 2, .tamanhoConta = 9, .tamanhoCarteira = 2});
    static const Tabelas400 tabelas400{&banese::header400(), &banese::detalhe400(), &banese::trailer400()};
    // Built by a lambda that runs once, since numeroDoTitulo is set after the seven record layouts
    // are in place.
    fpTabelas400 = &tabelas400;
    // CNAB 240: its headers, segments P, Q and R and batch trailer, the standard file trailer.
    static const Tabelas240 tabelas240 = [] {
        Tabelas240 t{&banese::headerArquivo240(), &banese::headerLote240(), &banese::segmentoP(),
                     &banese::segmentoQ(),        &banese::segmentoR(),     &banese::trailerLote240(),
                     &cnab240::trailerArquivo()};
        t.numeroDoTitulo = true;
        return t;
    }();
    fpTabelas240 = &tabelas240;
    // Two tables from the same family: false gives the CNAB 400 one and true the CNAB 240 one.
    fpOcorrenciasRetorno = &asbace::ocorrencias(false);
    fpOcorrenciasRetorno240 = &asbace::ocorrencias(true);
    // Banese lists the refusals of the shared list up to 68 only; a code of a group not listed reads
    // "NN - Outros Motivos".
    static const TabelaMotivos motivosRejeicao = {
        .grupos = {{{O::toRetornoBaixado}, {}, nullptr, asbace::motivosBaixa()},
                   {{O::toRetornoLiquidado}, {}, nullptr, asbace::motivosLiquidacao()},
                   {{O::toRetornoTarifaOcorrencias}, {}, nullptr, asbace::motivosTarifa()},
                   {{O::toRetornoRegistroRecusado, O::toRetornoEntradaRejeitadaCarne},
                    {{86, nullptr}, {92, nullptr}, {98, nullptr}},
                    nullptr,
                    asbace::motivosRejeicao()}},
        .semMotivo = "%1 - Outros Motivos",
    };
    fpMotivosRejeicao = &motivosRejeicao;
    fpAgenciaDVObrigatorio = fpContaDVObrigatorio = false;
}

// Grouping happens at each call; the stored key itself has no separators.
QString TRUVeBancoBanese::ASBACE() const {
    return asbace::emGrupos(fASBACE);
}

QString TRUVeBancoBanese::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Modulus 11, weights 2 to 9 from the right, over the branch and the bank's eight digits.
    const QString documento =
        fitLeft(boleto()->Cedente()->Agencia().trimmed(), 3).right(3) + RUVeTitulo->NossoNumero().right(8);
    // The weighted sum makes sense for digits only, so a letter or blank in the branch or in the
    // last eight characters of the number is refused here.
    if (onlyDigits(documento) != documento)
        throw ERUVeBoleto(QStringLiteral("Agência \"%1\" ou nosso número \"%2\" inválido para o Banese: "
                                         "só dígitos.")
                              .arg(boleto()->Cedente()->Agencia(), RUVeTitulo->NossoNumero()));
    // For 01400000001 the weights from the right run 2 to 9 and start again at 2: 1x2 + 4x2 + 1x3
    // = 13, remainder 2, digit 9.
    const int resto = somaPonderada(documento, 2, 9) % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one position; both become 0.
    return QString::number(resto > 1 ? 11 - resto : 0);
}

QString TRUVeBancoBanese::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    // A longer number passes only when everything before its last eight characters is zeros:
    // "000012345678" is accepted and "112345678" is refused.
    const QString numero = RUVeTitulo->NossoNumero().trimmed();
    // The bank's number is eight digits: a ninth would push the check digit out of the field.
    if (numero.size() > 8 &&
        onlyDigits(numero.left(numero.size() - 8)).count(QLatin1Char('0')) != numero.size() - 8)
        throw ERUVeBoleto(QStringLiteral("Nosso número \"%1\" inválido para o Banese: são aceitos até 8 "
                                         "dígitos.")
                              .arg(numero));
    return fitLeft(numero.right(8) + CalcularDigitoVerificador(RUVeTitulo).trimmed(), 9);
}

QString TRUVeBancoBanese::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    // Going through the integer removes the zeros typed by the user, so the account is printed
    // with the same width however it was configured.
    return c->Agencia() + QLatin1Char('/') + fitLeft(QString::number(contaInteira(c)), 8) + c->ContaDigito;
}

QString TRUVeBancoBanese::CalcularCampoASBACE(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString agencia = c->Agencia().trimmed();
    const QString numeroConta = QString::number(contaInteira(c));
    // An account number above eight digits is joined to its check digit uncut, so that it fails
    // the size test below instead of losing a digit. Trimming does the same for a blank check
    // digit, which leaves eight characters where nine are needed.
    const QString conta = numeroConta.size() > 8 ? numeroConta + c->ContaDigito
                                                 : (fitLeft(numeroConta, 8) + c->ContaDigito).trimmed();
    // The key holds two digits of branch and nine of account: other sizes would shift every digit after
    // them and give a barcode of another account.
    if (agencia.size() != 2 || onlyDigits(agencia) != agencia)
        throw ERUVeBoleto(
            QStringLiteral("Agência \"%1\" inválida para o campo livre (chave ASBACE) do Banese: são "
                           "necessários 2 dígitos.")
                .arg(c->Agencia()));
    if (conta.size() != TamanhoConta() || onlyDigits(conta) != conta)
        throw ERUVeBoleto(QStringLiteral("Conta \"%1\" com dígito \"%2\" inválida para o campo livre "
                                         "(chave ASBACE) do "
                                         "Banese: são necessários 8 dígitos de conta e 1 de dígito.")
                              .arg(c->Conta(), c->ContaDigito));
    // 2 of branch, 9 of account with digit, 9 of nosso número with digit and 3 of "047" make 23;
    // the two check digits, computed over all of them, complete the 25 of the free field.
    const QString base = agencia + conta + MontarCampoNossoNumero(RUVeTitulo) + QStringLiteral("047");
    return base + asbace::digitosChave(base);
}

QString TRUVeBancoBanese::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // Kept as a side effect for ASBACE(). When the calculation throws, the previous key remains.
    fASBACE = CalcularCampoASBACE(RUVeTitulo);
    return fASBACE;
}

// The CNAB 240 return passes 0 for a channel that is not a number, and 0 has no row here.
QString TRUVeBancoBanese::CodigoLiquidacao_Descricao(int CodLiquidacao) {
    return TextoDoCodigo({{2, "Casa Lotérica"},
                          {3, "Agências CAIXA"},
                          {4, "Compensação Eletrônica"},
                          {5, "Compensação Convencional"},
                          {6, "Internet Banking"},
                          {7, "Correspondente Bancário"},
                          {8, "Em Cartório"}},
                         CodLiquidacao);
}

void TRUVeBancoBanese::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The cut to 11 characters comes before punctuation is removed, so dots and dashes count
    // towards the 11. The detail record cuts the account the same way, and header and detail must
    // agree.
    w.set("conta", onlyDigits(c->Conta().trimmed().left(11)));
}

void TRUVeBancoBanese::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The nosso número goes as its last eight digits plus the computed check digit. The last value
    // is "0" when the title has late interest and "9" when it has none.
    asbace::preencherDetalhe400(*c, *t,
                                {onlyDigits(c->Conta().trimmed().left(11)),
                                 t->NossoNumero().right(8) + CalcularDigitoVerificador(t),
                                 DefineMovimento400(t), t->ValorMoraJuros > 0 ? "0" : "9"},
                                w);
}

void TRUVeBancoBanese::LerHeaderRetorno400(const QStringList& ARetorno) {
    // The configured account is reduced to digits before it is handed over, so punctuation in it
    // does not count.
    asbace::lerHeaderRetorno400(*boleto(), *this, ARetorno, onlyDigits(boleto()->Cedente()->Conta()));
}

void TRUVeBancoBanese::LerDetalheRetorno400(TRUVeTitulo* ATitulo, const CnabRecordReader& ADetalhe) {
    asbace::lerDetalheRetorno400(*this, ATitulo, ADetalhe, 4, false);
}
