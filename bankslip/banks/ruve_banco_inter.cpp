// Banco Inter: identity, nosso número, barcode, printed fields and the CNAB 400 remittance.
#include "bankslip/banks/ruve_banco_inter.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_inter_registros.h"
#include "bankslip/banks/ruve_bancos_bs2_vortx_tabelas.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>

TALVEX_BANCO(cobBancoInter, TRUVeBancoInter, 77);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoInter, 0, "02 03 04 05 06 07 08 10 11 12 13 14 15 16 17 18 19 20 21 23 24 25 26 27 28 29 30 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 51 52 53 54 55 56 57 59 60 61 62 63 64 65 69 71 72 73 74 75 76 77 78 79 80 82 83 85 86 87 88 89 90 91 92 93");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Has to stay above kInterMotivos, whose initializer uses it: objects at namespace scope in one
// source file are initialized in the order of their definitions.
const std::vector<MotivoRejeicao> kInterRecusa = {
    {4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
};

// The rows of the bank's manual this system describes; any other code reads "<code> - Outros Motivos".
const TabelaMotivos kInterMotivos = {
    .grupos = {{{O::toRetornoAlegacaoDoSacado},
                {{1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
                 {1339, "NÃO RECEBEU A MERCADORIA"},
                 {1719, "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"}}},
               {{O::toRetornoAlteracaoDadosRejeitados},
                {{4, "SIGLA DO ESTADO INVÁLIDA"}, {81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"}}},
               {{O::toRetornoBaixaRejeitada},
                {{5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"}}},
               {{O::toRetornoChequeDevolvido}, {{13, "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"}}},
               {{O::toRetornoCobrancaContratual},
                {{16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
                 {40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
                 {41, "AUTOMATICAMENTE REJEITADA"},
                 {42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"}}},
               {{O::toRetornoEntradaRejeitadaCarne, O::toRetornoRegistroRecusado}, {}, nullptr, kInterRecusa},
               {{O::toRetornoInstrucaoCancelada},
                {{1156, "NÃO PROTESTAR"}, {2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"}}},
               {{O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
                {{1610, "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"}}},
               {{O::toRetornoInstrucaoRejeitada}, {{6, "NOSSO NÚMERO IGUAL A ZEROS"}}},
               {{O::toRetornoRegistroConfirmado}, {{1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"}}}},
    .semMotivo = "%1 - Outros Motivos",
    .semGrupo = "%1 - Outros Motivos",
};

// The wallet is compared exactly, so one with surrounding blanks doesn't match;
// CompletarDetalhe400 trims it first. The answer settles the length of the number, where its check
// digit comes from and whether the remittance carries it.
bool interCarteira112(const QString& carteira) {
    return carteira == QLatin1String("112");
}

// Accents removed, the parts joined by single blanks, every run of blanks reduced to one.
QString interEndereco(std::initializer_list<QString> partes) {
    QStringList l;
    // Empty parts are joined as well and leave a double blank, which the expression below reduces:
    // "Rua A", "" and "Centro" give "Rua A Centro".
    for (const QString& p : partes)
        l << p;
    // Static, so the expression is compiled once and not for each address.
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    return removeAccents(l.join(QLatin1Char(' '))).replace(brancos, QStringLiteral(" ")).trimmed();
}

QString interCodigoDesconto(TRUVeTipoDesconto tipo) {
    using D = TRUVeTipoDesconto;
    // A discount type outside these six rows gives "0", the same code field being written whether
    // or not the title has a discount.
    return codigoDoValor({{D::tdValorFixoAteDataInformada, "1"},
                          {D::tdValorAntecipacaoDiaCorrido, "2"},
                          {D::tdValorAntecipacaoDiaUtil, "3"},
                          {D::tdPercentualAteDataInformada, "4"},
                          {D::tdPercentualSobreValorNominalDiaCorrido, "5"},
                          {D::tdPercentualSobreValorNominalDiaUtil, "6"}},
                         tipo, "0");
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoInter::TRUVeBancoInter(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // The base class is set up through pointers to tables, and they are used long after this
    // constructor ends. What they point to must therefore outlive the object, which is why the
    // tables here are static or at namespace scope.
    fpMotivosRejeicao = &kInterMotivos;
    fpRecusaRemessa240 = fpRecusaRetorno240 = QStringLiteral("Não permitido para o layout deste banco.");
    fpRetornoDetalhe400 = &inter::retornoDetalhe400();
    Identificar({.numero = 77, .digito = 9, .nome = "INTER", .tamanhoNossoNumero = 11});
    Identificar({.tamanhoAgencia = 4, .tamanhoConta = 9, .tamanhoCarteira = 3});
    fpPadraoCodigoCedente = "%A%a/%C";
    fpCodigosMoraAceitos = QStringLiteral("012");
    // The three remittance layouts go together with the function that turns letters into capitals.
    // The field names in these layouts are the ones CompletarDetalhe400 and RegistrosSeguintes400
    // write to.
    static const Tabelas400 tabelas400{&inter::header400(), &inter::detalhe400(), &inter::trailer400(), false,
                                       &upperAsciiLetters};
    fpTabelas400 = &tabelas400;
    fpLocalPagamento = QStringLiteral("Pagavel em qualquer banco até o vencimento.");
    // The reader knows the four basic codes; any other is kept as read, with its own code, not a type of
    // those. The codes given back are BS2's and Vortx's, a partial settlement sharing 07 with a simple
    // write-off; a type without a code of its own gives 02 back, with no text.
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno = {
        .linhas = ocorrenciasBasicas(),
        .codigoFora = "02",
        .descricaoFora = nullptr,
        .devolvidos = {{7, TRUVeTipoOcorrencia::toRetornoLiquidadoParcialmente, "07-Baixa Simples"}},
        .comuns = bs2vortx::ocorrencias(),
    };
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    // The remittance codes the bank reads back; every type gives "01".
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = remessaItau(),
        .escreveCodigos = false,
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
}

int TRUVeBancoInter::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&) {
    // The size is also stored in the member, so a call changes the object's state: after a title
    // of wallet 112 it holds 11, after one of another wallet 10. Code that needs the size for a
    // given title should call this again with its wallet and not rely on the stored value.
    fpTamanhoMaximoNossoNum = interCarteira112(Carteira) ? 11 : 10;
    return fpTamanhoMaximoNossoNum;
}

QString TRUVeBancoInter::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    const int tamanho = CalcularTamMaximoNossoNumero(RUVeTitulo->Carteira());
    // fpModulo is a member reused from call to call, so the formula and multipliers are set again
    // each time, after the standard setup so that it can't replace them. DigitoFinal is meaningful
    // only after Calcular.
    fpModulo.CalculoPadrao();
    fpModulo.FormulaDigito = TRUVeCalcDigFormula::frModulo10;
    fpModulo.MultiplicadorInicial = 2;
    fpModulo.MultiplicadorFinal = 1;
    fpModulo.MultiplicadorAtual = 0;
    // The order of the parts is part of the calculation, since the weights depend on position. An
    // agency of 4 digits, a wallet of 3 and a number of 10 make a 17-digit document.
    fpModulo.Documento = onlyDigits(boleto()->Cedente()->Agencia()) + RUVeTitulo->Carteira() +
                         fitLeft(RUVeTitulo->NossoNumero(), tamanho);
    fpModulo.Calcular();
    return QString::number(fpModulo.DigitoFinal());
}

QString TRUVeBancoInter::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    // The nosso número of wallet 112 comes with its check digit after the number.
    static const CnabRecordLayout numero112(
        "Inter nosso número da carteira 112", 11,
        {{"numero", 1, 10, CnabKind::Alpha}, {"digito", 11, 1, CnabKind::Alpha}});
    const TRUVeCedente* cedente = boleto()->Cedente();
    // Fitting the number to the wallet's size gives wallet 112 the 11 positions that the numero112
    // layout expects.
    const QString numero =
        fitLeft(RUVeTitulo->NossoNumero(), CalcularTamMaximoNossoNumero(RUVeTitulo->Carteira()));
    // In wallet 112 the digit is the number's eleventh character and is not calculated; the other
    // wallets calculate it.
    const QString digito = interCarteira112(RUVeTitulo->Carteira())
                               ? CnabRecordReader(numero112, numero).text("digito")
                               : CalcularDigitoVerificador(RUVeTitulo);
    // left(10) takes the digit off a wallet 112 number and leaves a 10-digit number whole. With
    // agency 0001, agency digit 9, wallet 112 and number 12345678901, the result is
    // 00019/112/1234567890-1.
    return cedente->Agencia() + cedente->AgenciaDigito + QLatin1Char('/') + RUVeTitulo->Carteira() +
           QLatin1Char('/') + numero.left(10) + QLatin1Char('-') + digito;
}

QString TRUVeBancoInter::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // Wallet 112 carries its 11-digit number; the other wallets carry their 10 digits and the check digit, as
    // printed, so every barcode has 44 digits.
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString carteira = RUVeTitulo->Carteira();
    const QString numero = fitLeft(RUVeTitulo->NossoNumero(), CalcularTamMaximoNossoNumero(carteira));
    // The parts take 4 + 3 + 7 + 11 = 25 positions, the size of the free field in a 44-digit
    // barcode. The last 11 are either the wallet 112 number or 10 digits plus the check digit.
    return fitLeft(onlyDigits(cedente->Agencia()), 4) + fitLeft(carteira, 3) +
           fitLeft(cedente->CodigoCedente, 7) +
           (interCarteira112(carteira) ? numero : numero + CalcularDigitoVerificador(RUVeTitulo));
}

QString TRUVeBancoInter::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    bool ok = false;
    // An empty number, one that isn't numeric and one made of zeros are refused here, before
    // fitLeft could turn them into a number that looks complete.
    const qint64 numero = textToInteger(RUVeTitulo->NossoNumero(), ok);
    if (!ok || numero == 0)
        throw ERUVeBoleto(QStringLiteral("Banco ") + Nome() + QStringLiteral(" Nosso Número não Informado"));
    const QString codigo = TRUVeBancoClass::MontarCodigoBarras(RUVeTitulo);
    // A registered agency, wallet, assignor code or number of the wrong size shows up as a barcode
    // of another length. Raising the error here keeps such a code from being printed, and the
    // message shows it to the user.
    if (codigo.size() != 44)
        throw ERUVeBoleto(
            QStringLiteral("Banco %1: agência, carteira, código do beneficiário e nosso número não "
                           "cabem no código de barras (\"%2\"). Confira o cadastro do beneficiário.")
                .arg(Nome(), codigo));
    return codigo;
}

QString TRUVeBancoInter::CalcularNomeArquivoRemessa() {
    TRUVeBoleto* comp = boleto();
    // The name is rebuilt from the file number and replaces whatever NomeArqRemessa held: number
    // 1234567 gives CI400_001_1234567.rem. The number must be set before this is called.
    comp->NomeArqRemessa = QStringLiteral("CI400_001_") + fitLeft(QString::number(comp->NumeroArquivo), 7) +
                           QStringLiteral(".rem");
    return QDir(comp->DirArqRemessa).filePath(comp->NomeArqRemessa);
}

void TRUVeBancoInter::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    const QString carteira = RUVeTitulo->Carteira().trimmed();

    // This flag governs the interest code, amount, rate and date together, so a title without
    // interest doesn't send a date or rate left in its fields.
    const bool comJuros = RUVeTitulo->ValorMoraJuros > 0;
    const bool jurosDia = RUVeTitulo->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia;
    // Amounts go as whole hundredths: 1.25 becomes 125. Rounding matters because 0.29 * 100 falls
    // just under 29 in binary floating point, and a plain cast would give 28.
    const qint64 juros = comJuros ? qint64(std::nearbyint(RUVeTitulo->ValorMoraJuros * 100)) : 0;
    const bool multa = RUVeTitulo->PercentualMulta > 0;
    // PercentualMulta holds either an amount or a percentage, depending on MultaValorFixo, and
    // both are scaled by 100. A value of 2 becomes 200, which goes below to valorMulta or to
    // percentualMulta.
    const qint64 valorMulta = qint64(std::nearbyint(RUVeTitulo->PercentualMulta * 100));
    qint64 diasApos = 0;
    if (RUVeTitulo->DataLimitePagto.isValid() && RUVeTitulo->DataLimitePagto >= RUVeTitulo->Vencimento()) {
        diasApos = RUVeTitulo->Vencimento().daysTo(RUVeTitulo->DataLimitePagto);
        // Only 30 and 60 days are sent, and any other interval becomes zero. A due date of 10
        // January with a limit of 9 February gives 30 and is kept; a limit of 10 February gives 31
        // and is sent as 0.
        if (diasApos != 30 && diasApos != 60)
            diasApos = 0;
    }
    // Wallet 112 leaves the number to the bank: the record carries zeros, the title keeps its own number.
    const QString nossoNumero = interCarteira112(carteira) ? QString()
                                                           : fitLeft(RUVeTitulo->NossoNumero(),
                                                                     CalcularTamMaximoNossoNumero(carteira)) +
                                                                 CalcularDigitoVerificador(RUVeTitulo);
    // The replacement is made on a copy, so the title keeps its own kind. A text without DM goes
    // to the record as it is.
    QString especie = RUVeTitulo->EspecieDoc;
    especie.replace(QStringLiteral("DM"), QStringLiteral("01"));

    // Fine and interest each have two fields, of which at most one is filled, in step with the
    // code. A fixed fine of 2.00 writes code 1, valorMulta 200 and percentualMulta 0; a fine of 2%
    // writes code 2, valorMulta 0 and percentualMulta 200. Dates without a matching charge or
    // discount go empty. The message is cut to the 70 positions of its field.
    w.set("carteira", carteira)
        .set("conta", cedente->Conta() + cedente->ContaDigito)
        .set("codigoMulta", !multa                       ? "0"
                            : RUVeTitulo->MultaValorFixo ? "1"
                                                         : "2")
        .setCount("valorMulta", multa && RUVeTitulo->MultaValorFixo ? valorMulta : 0)
        .setCount("percentualMulta", multa && !RUVeTitulo->MultaValorFixo ? valorMulta : 0)
        .setDate("dataMulta", multa ? RUVeTitulo->DataMulta : QDate())
        .set("nossoNumero", nossoNumero)
        .setCount("diasAposVencimento", diasApos)
        .set("especie", especie)
        .set("codigoJuros", !comJuros  ? "0"
                            : jurosDia ? "1"
                                       : "2")
        .setCount("valorJuros", comJuros && jurosDia ? juros : 0)
        .setCount("taxaJuros", comJuros && !jurosDia ? juros : 0)
        .set("dataJuros", comJuros ? DefineDataMoraJuros(RUVeTitulo, QStringLiteral("ddmmyy")) : QString())
        .set("codigoDesconto", interCodigoDesconto(RUVeTitulo->TipoDesconto))
        .setDate("dataDesconto", RUVeTitulo->ValorDesconto > Currency(0) ? RUVeTitulo->DataDesconto : QDate())
        .set("nomeSacado", removeAccents(sacado.NomeSacado))
        .set("endereco", interEndereco({sacado.Logradouro, sacado.Numero, sacado.Complemento, sacado.Bairro,
                                        sacado.Cidade, sacado.UF}))
        .set("mensagem", RUVeTitulo->Mensagem.join(QLatin1Char(' ')).left(70));
}

void TRUVeBancoInter::RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                                            std::vector<CnabRecordWriter>& ARegistros) {
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    const TRUVeSacadoAvalista& avalista = sacado.SacadoAvalista;
    // Reduced to digits before the test, so a document holding nothing but punctuation counts as
    // no guarantor.
    const QString documentoAvalista = onlyDigits(avalista.CNPJCPF);
    // With neither an e-mail nor a guarantor's document, nothing is appended and ASequencial stays
    // unused. Otherwise exactly one record is added.
    if (sacado.Email.isEmpty() && documentoAvalista.isEmpty())
        return;
    CnabRecordWriter r(inter::registro3());
    r.set("email", sacado.Email).setCount("sequencial", ASequencial);
    // The document decides whether the guarantor is written: a name or address without one is left
    // out, even when the e-mail causes the record to exist.
    if (!documentoAvalista.isEmpty())
        r.set("tipoInscricaoAvalista", avalista.Pessoa == TRUVePessoa::pFisica ? "01" : "02")
            .set("inscricaoAvalista", fitLeft(documentoAvalista, 14))
            .set("nomeAvalista", removeAccents(avalista.NomeAvalista))
            .set("enderecoAvalista",
                 interEndereco({avalista.Logradouro, avalista.Numero, avalista.Complemento}))
            .set("bairroAvalista", avalista.Bairro)
            .set("cepAvalista", fitLeft(onlyDigits(avalista.CEP), 8))
            .set("cidadeAvalista", avalista.Cidade)
            .set("ufAvalista", avalista.UF);
    ARegistros.push_back(r);
}
