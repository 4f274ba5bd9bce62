// Banco do Brasil's own CNAB 240 and CNAB 400 return readers.
#include "bankslip/banks/ruve_banco_brasil.h"
#include "bankslip/banks/ruve_banco_brasil_retorno_registros.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip::brasil {
namespace {

using K = CnabKind;

// Three fields that both detail layouts below keep at the same positions: 176-181, 182-188 and
// 296-301. The macro is a piece of an initialiser list without its last comma, and is undefined
// after the second layout.
#define BRASIL_RETORNO_VALORES                                                                               \
    {"dataCredito", 176, 6, K::Date6}, {"despesaCobranca", 182, 7, K::Amount}, {                             \
        "reservadoB9", 296, 6, K::Alpha                                                                      \
    }

// Starts from the generic CNAB 400 return detail and redefines parts of it. The fields from 63 to
// 108 adjoin without a gap, so moving or widening one means resizing the reserved field beside it.
const CnabRecordLayout& brasilRetornoDetalhe400Tipo1() {
    static const CnabRecordLayout layout("Banco do Brasil detalhe de retorno 400", cnab400::detalheRetorno(),
                                         {
                                             {"nossoNumero", 63, 11, K::Alpha},
                                             {"reservadoB1", 74, 7, K::Alpha},
                                             {"motivo", 81, 2, K::Alpha},
                                             {"reservadoB2", 83, 24, K::Alpha},
                                             {"carteira", 107, 2, K::Alpha},
                                             BRASIL_RETORNO_VALORES,
                                         });
    return layout;
}

// Detail for agreements of seven digits. Against type 1, the number has 10 positions at 71 instead
// of 11 at 63, the reason stands at 87 instead of 81, and position 81 holds the title's
// characteristic. Here too the fields adjoin, from 38 to 108, so that reading the wrong layout
// would yield plausible but false values.
const CnabRecordLayout& brasilRetornoDetalhe400Tipo7() {
    static const CnabRecordLayout layout("Banco do Brasil detalhe 7 de retorno 400",
                                         cnab400::detalheRetorno(),
                                         {
                                             {"reservadoB0", 38, 1, K::Alpha},
                                             {"seuNumero", 39, 25, K::Alpha},
                                             {"reservadoB1", 64, 7, K::Alpha},
                                             {"nossoNumero", 71, 10, K::Alpha},
                                             {"caracteristica", 81, 1, K::Alpha},
                                             {"reservadoB2", 82, 5, K::Alpha},
                                             {"motivo", 87, 2, K::Alpha},
                                             {"reservadoB3", 89, 18, K::Alpha},
                                             {"carteira", 107, 2, K::Alpha},
                                             BRASIL_RETORNO_VALORES,
                                         });
    return layout;
}

#undef BRASIL_RETORNO_VALORES

// Does not return: the header readers count on the exception to stop them before they take any
// more data from another bank's file.
void brasilNaoEhDoBanco(TRUVeBoleto* comp, const QString& nome) {
    throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + nome);
}

// Where segment T's twenty positions (38-57) hold the number, as long as the agreement makes it: seventeen
// digits for a six-digit agreement that numbers so, else after the agreement's digits (four: seven digits;
// five or six: five; seven: ten).
const CnabRecordLayout& brasilNossoNumeroSegmentoT(qsizetype convenio, bool dezessete) {
    static const CnabRecordLayout numero17("Banco do Brasil nosso número de 17 dígitos", 20,
                                           {{"numero", 1, 17, K::Alpha}, {"depois", 18, 3, K::Alpha}});
    static const CnabRecordLayout convenio4(
        "Banco do Brasil nosso número do convênio de 4 dígitos", 20,
        {{"convenio", 1, 4, K::Alpha}, {"numero", 5, 7, K::Alpha}, {"depois", 12, 9, K::Alpha}});
    static const CnabRecordLayout convenio6(
        "Banco do Brasil nosso número do convênio de 6 dígitos", 20,
        {{"convenio", 1, 6, K::Alpha}, {"numero", 7, 5, K::Alpha}, {"depois", 12, 9, K::Alpha}});
    static const CnabRecordLayout convenio7(
        "Banco do Brasil nosso número do convênio de 7 dígitos", 20,
        {{"convenio", 1, 7, K::Alpha}, {"numero", 8, 10, K::Alpha}, {"depois", 18, 3, K::Alpha}});
    // Tested before the agreement's size alone, because a 17-digit number starts at the first
    // position, with no agreement cut off in front of it.
    if (convenio == 6 && dezessete)
        return numero17;
    // With agreement 123456 and a field starting "12345600042", the number is "00042". With
    // 1234567 and "12345670000000042" it is "0000000042". An agreement of five digits shares the
    // layout of six.
    return convenio <= 4 ? convenio4 : convenio <= 6 ? convenio6 : convenio7;
}

} // namespace

// Reasons for a refused command, each text repeating its code in front. The codes have gaps (78,
// 79 and 85 to 98 are absent), so an entry must be looked up by its code and not by its position
// in the list. The texts of 73 to 77 separate code and text with a longer dash than the others,
// which matters to anyone who splits or compares them.
const std::vector<MotivoRejeicao>& motivosComandoRecusado400() {
    static const std::vector<MotivoRejeicao> m = {
        {1, "01-Identificação inválida"},
        {2, "02-Variação da carteira inválida"},
        {3, "03-Valor dos juros por um dia inválido"},
        {4, "04-Valor do desconto inválido"},
        {5, "05-Espécie de título inválida para carteira/variação"},
        {6, "06-Espécie de valor variável inválido"},
        {7, "07-Prefixo da agência usuária inválido"},
        {8, "08-Valor do título/apólice inválido"},
        {9, "09-Data de vencimento inválida"},
        {10, "10-Fora do prazo/só admissível na carteira"},
        {11, "11-Inexistência de margem para desconto"},
        {12, "12-O banco não tem agência na praça do sacado"},
        {13, "13-Razões cadastrais"},
        {14, "14-Sacado interligado com o sacador (só admissível em cobrança simples - cart. 11 e 17)"},
        {15, "15-Título sacado contra órgão do poder público (só admissível na carteira 11 e sem ordem de "
             "protesto)"},
        {16, "16-Título preenchido de forma irregular"},
        {17, "17-Título rasurado"},
        {18, "18-Endereço do sacado não localizado ou incompleto"},
        {19, "19-Código do cedente inválido"},
        {20, "20-Nome/endereço do cliente não informado (ECT)"},
        {21, "21-Carteira inválida"},
        {22, "22-Quantidade de valor variável inválida"},
        {23, "23-Faixa nosso número excedida"},
        {24, "24-Valor do abatimento inválido"},
        {25, "25-Novo número do título dado pelo cedente inválido (Seu número)"},
        {26, "26-Valor do IOF de seguro inválido"},
        {27, "27-Nome do sacado/cedente inválido"},
        {28, "28-Data do novo vencimento inválida"},
        {29, "29-Endereço não informado"},
        {30, "30-Registro de título já liquidado (carteira 17-tipo 4)"},
        {31, "31-Número do borderô inválido"},
        {32, "32-Nome da pessoa autorizada inválido"},
        {33, "33-Nosso número já existente"},
        {34, "34-Número da prestação do contrato inválido"},
        {35, "35-Percentual de desconto inválido"},
        {36, "36-Dias para fichamento de protesto inválido"},
        {37, "37-Data de emissão do título inválida"},
        {38, "38-Data do vencimento anterior à data da emissão do título"},
        {39, "39-Comando de alteração indevido para a carteira"},
        {40, "40-Tipo de moeda inválido"},
        {41, "41-Abatimento não permitido"},
        {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
        {43, "43-Código de unidade variável incompatível com a data de emissão do título"},
        {44, "44-Dados para débito ao sacado inválidos"},
        {45, "45-Carteira/variação encerrada"},
        {46, "46-Convênio encerrado"},
        {47, "47-Título tem valor diverso do informado"},
        {48, "48-Motivo de baixa inválido para a carteira"},
        {49, "49-Abatimento a cancelar não consta do título"},
        {50, "50-Comando incompatível com a carteira"},
        {51, "51-Código do convenente inválido"},
        {52, "52-Abatimento igual ou maior que o valor do título"},
        {53, "53-Título já se encontra na situação pretendida"},
        {54, "54-Título fora do prazo admitido para a conta 1"},
        {55, "55-Novo vencimento fora dos limites da carteira"},
        {56, "56-Título não pertence ao convenente"},
        {57, "57-Variação incompatível com a carteira"},
        {58, "58-Impossível a transferência para a carteira indicada"},
        {59, "59-Título vencido em transferência para a carteira 51"},
        {60, "60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
        {61, "61-Título já foi fichado para protesto"},
        {62, "62-Alteração da situação de débito inválida para o código de responsabilidade"},
        {63, "63-DV do nosso número inválido"},
        {64, "64-Título não passível de débito/baixa - situação anormal"},
        {65, "65-Título com ordem de não protestar - não pode ser encaminhado a cartório"},
        {66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
        {67, "67-Título/carne rejeitado"},
        {68, "68-Código/data/percentual de multa inválido"},
        {69, "69-Valor/percentual de juros inválido"},
        {70, "70-Título já se encontra isento de juros"},
        {71, "71-Código de juros inválido"},
        {72, "72-Prefixo da agência cobradora inválido"},
        {73, "73–Numero do controle do participante inválido"},
        {74, "74–Cliente não cadastrado no CIOPE (desconto/vendor)"},
        {75, "75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
        {76, "76–Titulo excluído automaticamente por decurso de prazo CIOPE"},
        {77, "77–Titulo vencido transferido para a conta 1 – carteira vinculada"},
        {80, "80-Nosso número inválido"},
        {81, "81-Data para concessão do desconto inválida"},
        {82, "82-CEP do sacado inválido"},
        {83, "83-Carteira/variação não localizada no cedente"},
        {84, "84-Título não localizado na existencia"},
        {99, "99-Outros motivos"},
    };
    return m;
}

} // namespace talvex::bankslip::brasil

using namespace talvex::bankslip;
namespace bb = talvex::bankslip::brasil;

// Cuts the title's number out of segment T's twenty positions. How it is cut hangs on the size of
// the beneficiary's agreement, so the agreement must be settled before the first title is read;
// LerHeaderRetorno240 passes it on when the beneficiary is to be taken from the file.
QString TRUVeBancoBrasil::lerNossoNumeroSegmentoT(const CnabRecordReader& t) {
    const QString campo = t.text("nossoNumero");
    const qsizetype l = boleto()->Cedente()->Convenio.size();
    // An agreement of more than seven characters has no layout to cut with, so the whole field is
    // returned as read.
    if (l <= 7) {
        // Counts the characters left without the surrounding blanks. The answer matters only for
        // an agreement of six; the other sizes ignore it.
        const bool dezessete = campo.trimmed().size() == 17;
        return CnabPartesValor(bb::brasilNossoNumeroSegmentoT(l, dezessete), campo).text("numero");
    }
    return campo;
}

// Adds one entry to the codes and one to the descriptions, so that the same index in both lists
// speaks of the same reason. The description depends on the occurrence's type, so the occurrence
// has to be taken from the record before this is called.
void TRUVeBancoBrasil::lerMotivo(TRUVeTitulo* titulo, const QString& codigo) {
    titulo->MotivoRejeicaoComando << codigo;
    bool ok = false;
    const int numero = int(textToInteger(codigo, ok));
    // A code that is no number is kept as read; its text says it was not recognised.
    titulo->DescricaoMotivoRejeicaoComando
        << (ok ? CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, numero)
               : codigo + QStringLiteral(" - Motivo não reconhecido"));
}

void TRUVeBancoBrasil::LerHeaderRetorno240(const QStringList& ARetorno) {
    using namespace talvex::bankslip;
    TRUVeBoleto* comp = boleto();
    // value(0) gives an empty line for an empty list instead of reaching past its end, so an empty
    // file also comes to the bank test below.
    const CnabRecordReader h(cnab240::headerArquivo(), ARetorno.value(0), 1);
    // The default of -1 cannot equal a bank number, so a missing code is refused just like another
    // bank's.
    if (h.integer("banco", -1) != Numero())
        bb::brasilNaoEhDoBanco(comp, Nome());

    comp->DataArquivo = h.date("dataGeracao");
    comp->NumeroArquivo = int(h.integer("numeroArquivo"));
    const QString nome = h.trimmed("nomeEmpresa");
    const bool fisica = h.text("tipoInscricao") == QLatin1String("1");
    // For a natural person only the last 11 digits are the CPF; what stands before them is the
    // filling of a field made for the longer CNPJ.
    const QString cnpjCpf =
        fisica ? cnabDigitosLidos(h, "inscricao").right(11) : cnabDigitosLidos(h, "inscricao");
    // The agreement takes the first nine of the standard's twenty positions.
    QString convenio = h.text("convenio").left(9);
    // The agreement's size later chooses how the number is cut, so leading zeros must go:
    // "000123456" has nine characters and would return the whole field, while "123456" selects the
    // six-digit layout. The loop stops at one character, so a field of zeros ends as "0".
    while (convenio.size() > 1 && convenio.startsWith(QLatin1Char('0')))
        convenio.remove(0, 1);
    convenio = convenio.trimmed();

    // Checks what was read before any of it is taken over as the beneficiary's data. This header
    // is checked by the document, the CNAB 400 one by agency and account.
    ValidarDadosRetorno(QString(), QString(), cnpjCpf);
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({fisica, nome, cnpjCpf, h.trimmed("agencia"), h.text("agenciaDigito"),
                               h.trimmed("conta"), h.text("contaDigito"), std::nullopt, convenio});
    // Numbers read keep their 20 positions; the component gives the size back after the reading.
    fpTamanhoMaximoNossoNum = 20;
}

// Reads the title's identification, occurrence and reasons from segment T; LerSegmentoURetorno240
// adds the settlement code and the amounts from segment U.
void TRUVeBancoBrasil::LerSegmentoTRetorno240(TRUVeTitulo* titulo, const CnabRecordReader& t) {
    titulo->SeuNumero = t.text("seuNumero");
    titulo->NumeroDocumento = t.text("numeroDocumento");
    titulo->SetCarteira(t.text("carteira"));
    titulo->SetVencimento(t.date("vencimento"));
    titulo->SetValorDocumento(t.currency("valor"));
    titulo->SetNossoNumero(lerNossoNumeroSegmentoT(t));
    titulo->ValorDespesaCobranca = t.currency("tarifa");
    // Must come before the loop below, which describes each reason according to the occurrence's
    // type.
    TomarOcorrenciaDoRetorno(titulo, t, CodigoOcorrencia::Lido);
    const QString motivos = t.text("motivos");
    // The field holds reasons of two characters side by side, so ten characters give five turns. A
    // blank pair is skipped and does not end the loop, because a filled one may follow it.
    for (int i = 0; 2 * i < motivos.size(); ++i) {
        const QString codigo = motivoLido(motivos, i);
        if (codigo.trimmed().isEmpty())
            continue;
        titulo->MotivoRejeicaoComando << codigo;
        // Reasons "A1" to "A9" are looked up as 101 to 109, which keeps them apart from the plain
        // numbers 1 to 9; "A0" is not part of the series.
        const bool serieA =
            codigo.at(0) == QLatin1Char('A') && codigo.at(1).isDigit() && codigo.at(1) != QLatin1Char('0');
        bool numerico = false;
        // "A5" gives 105 and "07" gives 7. A code that is neither of the series nor a number is
        // looked up as 0 below, while its text is still kept as read.
        const int numero = serieA ? 100 + codigo.at(1).digitValue() : int(textToInteger(codigo, numerico));
        titulo->DescricaoMotivoRejeicaoComando
            << CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, serieA || numerico ? numero : 0);
    }
}

void TRUVeBancoBrasil::LerSegmentoURetorno240(TRUVeTitulo* titulo, const CnabRecordReader& u) {
    // The segment's occurrence field is kept as the settlement code, in the text as read; the
    // amounts are left to LerValoresSegmentoU.
    titulo->CodigoLiquidacao = u.text("ocorrencia");
    LerValoresSegmentoU(titulo, u);
}

// Each call gives a reference to the same static layout. LerDetalheRetorno400 compares addresses
// to learn which detail is in use, so a layout built anew or copied here would break that test.
const CnabRecordLayout& TRUVeBancoBrasil::RetornoDetalhe400(bool ASete) {
    return ASete ? bb::brasilRetornoDetalhe400Tipo7() : bb::brasilRetornoDetalhe400Tipo1();
}

// Settles from the first line how the rest of the file is read, then checks the file and, when
// asked to, takes the beneficiary from it.
void TRUVeBancoBrasil::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader h(bb::brasilRetornoHeader400(), ARetorno.value(0), 1);
    // The agreement is taken this early because its size picks the detail layout just below. The
    // other beneficiary data can wait until the file has been checked.
    if (comp->LeCedenteRetorno) {
        const QString seis = h.trimmed("convenio6");
        // A six-digit field of zeros means that the agreement stands in the seven-digit field, the
        // way CompletarHeader400 writes it.
        cedente->Convenio = h.integer("convenio6") != 0 ? seis : h.trimmed("convenio7");
    }
    // Agreements of seven digits are read in detail 7 (titles of types 1 and 7), shorter ones in detail 1.
    const bool sete = cedente->Convenio.trimmed().size() >= 7;
    // These three members depend on the same test and must change together: the layout that cuts
    // the detail, the record types that count as titles, and the room for the number that this
    // layout delivers.
    fpRetornoDetalhe400 = &RetornoDetalhe400(sete);
    fpTiposTituloRetorno400 = sete ? QStringLiteral("17") : QStringLiteral("1");
    fpTamanhoMaximoNossoNum = sete ? 20 : 11;

    if (h.integer("banco", -1) != Numero())
        bb::brasilNaoEhDoBanco(comp, Nome());
    const QString nome = h.trimmed("nomeEmpresa");
    const QString agencia = h.trimmed("agencia");
    const QString agenciaDigito = h.text("agenciaDigito");
    const QString conta = h.trimmed("conta");
    const QString contaDigito = h.text("contaDigito");
    // Taken from the field that matches the chosen detail, so a short agreement is not looked for
    // among the seven positions.
    const QString convenio = sete ? h.text("convenio7") : h.text("convenio6");
    comp->NumeroArquivo = int(h.integer("numeroArquivo"));
    comp->DataArquivo = h.date("dataGravacao");

    ValidarDadosRetorno(agencia, conta);
    // The empty optionals stand for the kind of person and the document, which this method does
    // not read from the header; the CNAB 240 reader supplies both.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno({std::nullopt, nome, std::nullopt, agencia, agenciaDigito, conta, contaDigito,
                               convenio, convenio});
}

// Fills one title from a detail record. LerHeaderRetorno400 must have run before, since it chooses
// the layout that decides where number, reason and characteristic are found.
void TRUVeBancoBrasil::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    // The type of detail is recognised by the layout's address, not by the record's first
    // character: a file of the seven-digit kind may also hold titles of type 1.
    const bool sete = fpRetornoDetalhe400 == &RetornoDetalhe400(true);
    titulo->SeuNumero = r.text("seuNumero");
    titulo->NumeroDocumento = r.text("numeroDocumento");
    const QString ocorrencia = r.text("ocorrencia");
    // The occurrence comes first because its number steers the settlement and the reading of the
    // reason, and its type selects the reason's description.
    const int c = TomarOcorrenciaDoRetorno(titulo, r, CodigoOcorrencia::Lido);
    // Detail 7 passes the occurrence on as read and detail 1 as a number turned back into text,
    // which has no leading zero: "06" against "6".
    TomarLiquidacaoDoRetorno400(titulo, c, sete ? ocorrencia : QString::number(c));
    // The reason field is read only for occurrences that carry one. Both details read it for 2 to
    // 10; beyond those, detail 7 reads it for 85 and 86 alone and detail 1 for everything above
    // 84, so an occurrence 90 yields a reason only in detail 1.
    if (sete ? ((c >= 2 && c <= 10) || c == 85 || c == 86) : ((c >= 2 && c <= 10) || c > 84))
        lerMotivo(titulo, r.text("motivo"));
    LerValoresDetalhe400(titulo, r);
    // Set before the number, because the last branch below asks the title for its wallet to learn
    // how long the number is.
    titulo->SetCarteira(r.text("carteira"));
    if (sete) {
        // Only records of type 7 state the characteristic. A type 1 title read with the same
        // layout keeps the one it already has.
        if (r.text("tipoRegistro") == QLatin1String("7")) {
            // The layout gives this field a single position, so its first character is the whole
            // code.
            switch (r.text("caracteristica").at(0).unicode()) {
            case '2':
                titulo->CaracTitulo = TRUVeCaracTitulo::tcVinculada;
                break;
            case '4':
                titulo->CaracTitulo = TRUVeCaracTitulo::tcDescontada;
                break;
            case '7':
                titulo->CaracTitulo = TRUVeCaracTitulo::tcDiretaEspecial;
                break;
            case '8':
                titulo->CaracTitulo = TRUVeCaracTitulo::tcVendor;
                break;
            // Any other character, a blank included, makes it a simple title.
            default:
                titulo->CaracTitulo = TRUVeCaracTitulo::tcSimples;
            }
        }
        titulo->SetNossoNumero(r.text("nossoNumero"));
    } else {
        // The field has 11 characters. Where the wallet's numbers use 11 digits it is kept whole;
        // otherwise the agreement stands in front and the last five are the number, so
        // "12345600042" becomes "00042".
        const QString numero = r.text("nossoNumero");
        titulo->SetNossoNumero(
            CalcularTamMaximoNossoNumero(titulo->Carteira(), QString()) == 11 ? numero : numero.right(5));
    }
    // Assigned after LerValoresDetalhe400, so the values read here are the ones that stand. The
    // collection cost and the credit date come from the positions that this bank's layouts define
    // for themselves.
    titulo->ValorDespesaCobranca = r.currency("despesaCobranca");
    titulo->ValorOutrasDespesas = r.currency("outrasDespesas");
    titulo->DataCredito = r.date("dataCredito");
}
