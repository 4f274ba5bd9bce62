// The ASBACE key's check digits and the code and motive tables of the banks that use it.
#include "bankslip/banks/ruve_bancos_asbace.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"

#include <QStringList>
#include <iterator>

namespace talvex::bankslip::asbace {
namespace {

using O = TRUVeTipoOcorrencia;

// The remainder, 0 to 10, that settles the second digit in digitosChave: 0 gives the digit 0, 2 to
// 10 give 11 less the remainder, and 1 would give 10, which is no single digit, so the caller then
// tries another first digit.
int modulo11(const QString& chave) {
    return somaPonderada(chave, 2, 7) % 11;
}

// A row of the return table. The code stands twice, as the number and at the head of the text, so
// a change to one has to be made to the other. A row with so240 set is left out of the table
// ocorrencias(false) returns.
struct Ocorrencia {
    int codigo;
    O tipo;
    const char* descricao;
    bool so240;
};

// clang-format off
const Ocorrencia kOcorrencias[] = {
    {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada", false},
    {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada", false},
    {4, O::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada", false},
    {5, O::toRetornoTransferenciaCarteiraBaixa, "05-Transferencia Carteira - Baixa", false},
    {6, O::toRetornoLiquidado, "06-Liquidação", false},
    {7, O::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto", false},
    {8, O::toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto", false},
    {9, O::toRetornoBaixado, "09-Baixa", false},
    {11, O::toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)", false},
    {12, O::toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento", false},
    {13, O::toRetornoAbatimentoCancelado, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento", false},
    {14, O::toRetornoVencimentoAlterado, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento", false},
    {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de Título não Registrado", false},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instrução de Protesto", false},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto", false},
    {21, O::toRetornoSegundaViaInstrumentoProtesto, "21-Solicitação de Segunda Via de Instrumento de Protesto", false},
    {22, O::toRetornoSegundaViaInstrumentoProtestoCartorio, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório", false},
    {23, O::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório", false},
    {24, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Retirada de Cartório e Manutenção em Carteira", false},
    {25, O::toRetornoBaixaPorProtesto, "25-Protestado e Baixado", false},
    {26, O::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada", false},
    {27, O::toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados", false},
    {28, O::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas", false},
    {29, O::toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado", true},
    {30, O::toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada", false},
    {33, O::toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito", true},
    {34, O::toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito", true},
    {35, O::toRetornoDesagendamentoDebitoAutomatico, "35-Confirmação do Cancelamento do Débito Automático Agendado", true},
    {40, O::toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente", false},
    {42, O::toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado", false},
    {43, O::toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista", false},
    {51, O::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado", false},
    {52, O::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado", false},
    {53, O::toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP", false},
    {98, O::toRetornoProtestado, "98-Instrução de Protesto Processada", false},
    {99, O::toRetornoRemessaRejeitada, "99-Remessa Rejeitada", false},
};

// clang-format on

const char* const kEspecies[] = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                 "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                 "RC",  "FAT", "ND",  "AP", "ME",  "PC", "NF", "DD"};

} // namespace

// clang-format off
const std::vector<MotivoRejeicao>& motivosBaixa() {
    // Built at the first call and kept for the whole run, so the reference handed out stays good;
    // the lists below work the same way. The codes start at 9, so a motive has to be found by its
    // number and not by its place.
    static const std::vector<MotivoRejeicao> t = {
    {9, "COMANDADA BANCO"}, {10, "COMANDADA CLIENTE ARQUIVO"}, {11, "COMANDADA CLIENTE ONLINE"},
    {12, "DECURSO PRAZO CLIENTE"}, {13, "DECURSO PRAZO BANCO"}, {14, "PROTESTADO"}, {15, "TITULO EXCLUIDO"},
    };
    return t;
}

// The lists reuse the same numbers with other meanings: 1 is "POR SALDO" here, a statement tariff
// in motivosTarifa, an invalid bank code in motivosRejeicao and a duplicated file in
// motivosArquivo. The list has to be chosen by the kind of occurrence before a number is looked
// up.
const std::vector<MotivoRejeicao>& motivosLiquidacao() {
    static const std::vector<MotivoRejeicao> t = {
    {1, "POR SALDO"}, {2, "POR CONTA"}, {3, "NO PROPRIO BANCO"}, {4, "COMPENSAÇÃO ELETRONICA"},
    {5, "COMPENSAÇÃO CONVENCIONAL"}, {6, "POR MEIO ELETRÔNICO"}, {7, "DEPOIS DE FERIADO LOCAL"},
    {8, "EM CARTÓRIO"},
    };
    return t;
}

// Tariffs and costs share one numbering: 8 to 11 are the costs of protest and registry, the other
// rows are tariffs.
const std::vector<MotivoRejeicao>& motivosTarifa() {
    static const std::vector<MotivoRejeicao> t = {
    {1, "TARIFAS DE EXTRATO DE POSIÇÃO"}, {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {3, "TARIFA DE SUSTAÇÃO"}, {4, "TARIFA DE PROTESTO"}, {5, "TARIFA DE OUTRAS INSTRUÇOES"},
    {6, "TARIFA DE OUTRAS OCORRENCIAS"}, {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {8, "CUSTAS DE PROTESTO"}, {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"}, {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {11, "CUSTAS DE EDITAL"}, {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
    {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"}, {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
    {15, "TARIFA SOBRE RATEIO DE CRÉDITO"}, {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"}, {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {19, "TARIFA SOBRE ARQUIVO MENSAL"}, {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
    };
    return t;
}

// The numbers have wide gaps (10 is followed by 16, 21 by 45, 68 by 86), so a code such as 11
// finds no row.
const std::vector<MotivoRejeicao>& motivosRejeicao() {
    static const std::vector<MotivoRejeicao> t = {
    {1, "CODIGO DO BANCO INVALIDO"},
    {2, "CODIGO DO REGISTRO DETALHE INVALIDO"},
    {3, "CODIGO DO SEGMENTO INVALIDO"},
    {4, "CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"},
    {5, "CODIGO DE MOVIMENTO INVALIDO"},
    {6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
    {7, "AGENCIA/CONTA/DV INVALIDO"},
    {8, "NOSSO NUMERO INVALIDO"},
    {9, "NOSSO NUMERO DUPLICADO"},
    {10, "CARTEIRA INVALIDA"},
    {16, "DATA DE VENCIMENTO INVALIDA"},
    {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {20, "VALOR DO TITULO INVALIDO"},
    {21, "ESPECIE DO TITULO INVALIDO"},
    {45, "NOME DO SACADO NAO INFORMADO"},
    {48, "CEP INVALIDO"},
    {63, "ENTRADA TITULO JA CADASTRADO"},
    {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"},
    {68, "DEBITO AUTOMATICO AGENDADO"},
    {86, "SEU NÚMERO INVÁLIDO"},
    {92, "SACADO ELETRÔNICO - DDA"},
    {98, "ERRO NA FORMAÇÃO DO CARNÊ"},
    };
    return t;
}

// The row 99 is one like the others and no fallback: a code 20 has no row and does not turn into
// 99 here.
const std::vector<MotivoRejeicao>& motivosArquivo() {
    static const std::vector<MotivoRejeicao> t = {
    {1, "REMESSA EM DUPLICIDADE"}, {2, "ERRO NA SEQUÊNCIA DO REGISTRO"}, {3, "CÓDIGO DO BANCO INVÁLIDO"},
    {4, "CEDENTE NÃO CADASTRADO"}, {5, "REGISTRO NÃO É HEADER"}, {6, "ARQUIVO NAO É REMESSA"},
    {7, "SERVIÇO NÃO É COBRANCA"}, {8, "CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
    {9, "CÓDIGO DE OCORRÊNCIA INVÁLIDO"}, {10, "ERRO NA SEQUÊNCIA DO LOTE"},
    {11, "NÚMERO DO LOTE DO REGISTRO DETALHES DIFERE DO REGISTRO DE HEADER"},
    {12, "FALTA REGISTRO DE TRAILLER DO ARQUIVO"},
    {13, "NÚMERO DO LOTE DO REGISTRO TRAILLER DIFERE DO REGISTRO DE HEADER"},
    {14, "ERRO NA QUANTIDADE DE REGISTRO DO LOTE"}, {15, "NÚMERO DO LOTE DO REGISTRO TRAILLER INVÁLIDO"},
    {16, "ERRO NA QUANTIDADE DE LOTES DO ARQUIVO"}, {17, "CÓDIGO DO SEGMENTO FORA DE ORDEM"},
    {18, "CÓDIGO DO REGISTRO FORA DE ORDEM"}, {19, "CÓDIGO DO REGISTRO INVÁLIDO"}, {99, "OUTROS MOTIVOS"},
    };
    return t;
}
// clang-format on

QString codigoEspecie240(const QString& especie, Qt::CaseSensitivity cs, bool comCPR) {
    // The code is the place in kEspecies plus one: DM, the second, gives "02" and DD, the last,
    // "24". The order of that array is therefore part of the file format, and a kind put in the
    // middle would shift the code of each one after it.
    for (int i = 0; i < int(std::size(kEspecies)); ++i)
        if (especie.compare(QLatin1String(kEspecies[i]), cs) == 0)
            return twoDigitCode(i + 1);
    // CPR stands outside the array because it depends on the bank; as an entry there it would be
    // accepted for each caller.
    if (comCPR && especie.compare(QLatin1String("CPR"), cs) == 0)
        return QStringLiteral("25");
    // An empty kind ends here too, and so does CPR when comCPR is false or "dm" when the
    // comparison is case sensitive; the caller never gets an empty code.
    return QStringLiteral("99");
}

QString especieDoCodigo240(qint64 codigo) {
    // The range test comes before the index, so 0, a negative number or 25 gives an empty kind
    // instead of a read outside the array. The 24 is the size of kEspecies written out: the two
    // must change together.
    return codigo >= 1 && codigo <= 24 ? QString::fromLatin1(kEspecies[codigo - 1]) : QString();
}

QString digitosChave(const QString& chaveSemDigitos) {
    // The range is tested by hand because digitValue, used below, also accepts the digits of other
    // scripts and gives -1 for a letter, which would silently enter the sum.
    for (const QChar c : chaveSemDigitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw ERUVeBoleto(
                QStringLiteral("\"%1\" não é uma chave ASBACE: só dígitos são aceitos").arg(chaveSemDigitos));
    int soma = 0;
    bool dois = true;
    // Goes from the last digit to the left, so the digit next to the check digits has weight 2
    // whatever the key's length. For the key "16", 6 x 2 = 12 counts as 3 and 1 x 1 as 1, a sum of
    // 4.
    for (qsizetype i = chaveSemDigitos.size() - 1; i >= 0; --i) {
        int p = chaveSemDigitos.at(i).digitValue() * (dois ? 2 : 1);
        // The largest product is 18, so taking 9 off gives the digit sum: 14 becomes 5, which is 1
        // + 4.
        if (p > 9)
            p -= 9;
        soma += p;
        dois = !dois;
    }
    // The digit that brings the sum to the next multiple of 10: a sum of 4 gives 6. A sum already
    // there needs its own case, as 10 - 0 would be two digits.
    int d1 = soma % 10 == 0 ? 0 : 10 - soma % 10;
    // Runs at most twice. The appended digit has weight 2, so raising it by one moves a remainder
    // of 1 to 3, and the wrap from 9 to 0 takes 18 off and moves it to 5; neither asks for another
    // try.
    for (;;) {
        // For "16" the first pass checks "166": 12 + 18 + 4 = 34, remainder 1, so the digit 6
        // becomes 7. The second checks "167": 14 + 18 + 4 = 36, remainder 3, and the answer is
        // "78".
        const int resto = modulo11(chaveSemDigitos + QString::number(d1));
        if (resto == 0)
            return QString::number(d1) + QLatin1Char('0');
        if (resto > 1)
            return QString::number(d1) + QString::number(11 - resto);
        // From here on the first digit is no longer the one modulus 10 gives, so a received key
        // has to be checked through this whole method and not digit by digit.
        d1 = (d1 + 1) % 10;
    }
}

QString emGrupos(const QString& chave) {
    if (chave.isEmpty())
        return QStringLiteral("      ");
    QString impresso;
    for (qsizetype i = 0; i < chave.size(); ++i) {
        // The blank goes in front of the fifth, ninth and following digits, so none stands at
        // either end: "123456789" reads "1234 5678 9" and "12345678" reads "1234 5678".
        if (i > 0 && i % 4 == 0)
            impresso += QLatin1Char(' ');
        impresso += chave.at(i);
    }
    return impresso;
}

const TabelaOcorrenciasRetorno& ocorrencias(bool todas) {
    const auto tabela = [](bool com240) {
        TabelaOcorrenciasRetorno t{.codigoFora = "02", .descricaoFora = nullptr, .textoPeloCodigo = true};
        for (const Ocorrencia& o : kOcorrencias)
            if (com240 || !o.so240)
                t.linhas.push_back({o.codigo, o.tipo, o.descricao});
        return t;
    };
    // Both tables are built at the first call, whichever is asked for: 36 rows in the full one, 32
    // in the other. The caller gets a reference to one of the two, and neither changes afterwards.
    static const TabelaOcorrenciasRetorno t240 = tabela(true);
    static const TabelaOcorrenciasRetorno t400 = tabela(false);
    return todas ? t240 : t400;
}

} // namespace talvex::bankslip::asbace
