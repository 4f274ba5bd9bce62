// Sicredi: CNAB 400 and 240 return readers, occurrence tables and rejection motives.
#include "bankslip/banks/ruve_banco_sicredi.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "components/ruve_validador.h"

#include "bankslip/banks/ruve_banco_sicredi_retorno_registros.h"
#include <algorithm>

namespace talvex::bankslip {
namespace {

using T = TRUVeTipoOcorrencia;

// Numbers whose meaning belongs to the 240 layout. 7 confirms a discount here but is an intention
// to pay in 400, and 27 confirms changed data here but is a refused write-off there, so these rows
// cannot move to the common table.
const std::vector<OcorrenciaRetorno>& sicrediOcorrencias240() {
    static const std::vector<OcorrenciaRetorno> t{
        {7, T::toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação do Recebimento da Instrução de desconto"},
        {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto,
         "08-Confirmação do Recebimento do Cancelamento do desconto"},
        {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
        {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
        {26, T::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
        {27, T::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
        {36, T::toRetornoBaixaRejeitada, "36-Baixa Rejeitada"},
        {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título Dda Reconhecido Pelo Pagador"},
        {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título Dda não Reconhecido Pelo Pagador"},
        // The text carries its own code, as every other row does.
        {91, T::toRetornoIntensaoPagamento, "91-Intenção de pagamento"},
    };
    return t;
}

// An intention to pay is 7 here and 91 in 240, and a refused instruction is 32 here and 26 there.
// The rows give the same type in both, so code that works with types need not know the layout.
const std::vector<OcorrenciaRetorno>& sicrediOcorrencias400() {
    static const std::vector<OcorrenciaRetorno> t{
        {7, T::toRetornoIntensaoPagamento, "07-Intenção de pagamento"},
        {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
        {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada Por Cep Irregular"},
        {27, T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
        {29, T::toRetornoRejeicaoSacado, "29-Rejeição do Pagador"},
        {32, T::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
        {33, T::toRetornoAlteracaoDadosNovaEntrada, "33-Confirmação de Pedido de Alteração de Outros Dados"},
        {34, T::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção em Carteira"},
        {35, T::toRetornoAceiteSacado, "35-Aceite do Pagador"},
    };
    return t;
}

// Code 10 reads as a write-off in both layouts but has a code back and a text only in the 400 table.
const std::vector<OcorrenciaRetorno>& sicrediOcorrenciasComuns() {
    // Code 9 has two rows so that both write-off types are known under 09, with the same text.
    static const std::vector<OcorrenciaRetorno> t{
        {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, T::toRetornoLiquidado, "06-Liquidação"},
        {9, T::toRetornoBaixadoViaArquivo, "09-Baixa"},
        {9, T::toRetornoBaixado, "09-Baixa"},
        {12, T::toRetornoRecebimentoInstrucaoConcederAbatimento,
         "12-Confirmação do Recebimento Instrução de Abatimento"},
        {13, T::toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
        {14, T::toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
        {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
        {19, T::toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação do Recebimento Instrução de Protesto"},
        {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, T::toRetornoEntradaEmCartorio, "23-Entrada de Título em Cartório"},
        {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas Custas"},
        {30, T::toRetornoAlteracaoDadosRejeitados, "30-Alteração Rejeitada"},
        {78, T::toRetornoConfRecPedidoNegativacao, "78-Confirmação de Recebimento de Pedido de Negativação"},
        {79, T::toRetornoConfRecPedidoExclusaoNegativacao,
         "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
        {80, T::toRetornoConfEntradaNegativacao, "80-Confirmação de Entrada de Negativação"},
        {81, T::toRetornoEntradaNegativacaoRejeitada, "81-Entrada de Negativação Rejeitada"},
        {82, T::toRetornoConfExclusaoNegativacao, "82-Confirmação de Exclusão de Negativação"},
        {83, T::toRetornoExclusaoNegativacaoRejeitada, "83-Exclusão de Negativação Rejeitada"},
        {84, T::toRetornoExcusaoNegativacaoOutrosMotivos, "84-Exclusão de Negativação por Outros Motivos"},
        {85, T::toRetornoOcorrenciaInfOutrosMotivos, "85-Ocorrência Informacional por Outros Motivos"},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

namespace talvex::bankslip {
namespace {} // namespace
} // namespace talvex::bankslip

// The layout's rows, then those both layouts share; 10 reads as written off by the agency's instructions.
// A type the bank has no code for has none: "02" would read as an entry confirmation.
const TabelaOcorrenciasRetorno& sicredi::tabelaOcorrencias(bool A240) {
    // Copies the rows of the layout first and appends the common ones behind them. The entry in
    // lidos covers 10 for the 240 layout, whose rows have none.
    const auto tabela = [](const std::vector<OcorrenciaRetorno>& layout) {
        TabelaOcorrenciasRetorno t{.linhas = layout,
                                   .codigoFora = nullptr,
                                   .descricaoFora = nullptr,
                                   .lidos = {{10, T::toRetornoBaixadoInstAgencia}}};
        t.linhas.insert(t.linhas.end(), sicrediOcorrenciasComuns().begin(), sicrediOcorrenciasComuns().end());
        return t;
    };
    // Both tables are built on the first call, whichever layout it asks for, and kept, so the
    // returned reference stays valid.
    static const TabelaOcorrenciasRetorno t240 = tabela(sicrediOcorrencias240());
    static const TabelaOcorrenciasRetorno t400 = tabela(sicrediOcorrencias400());
    return A240 ? t240 : t400;
}

int TRUVeBancoSicredi::DefinePosicaoNossoNumeroRetorno() {
    return sicrediRetornoDetalhe400().field("nossoNumero").position;
}

// The length depends on the stage of the reading: LerHeaderRetorno400 leaves
// fpTamanhoMaximoNossoNum at 9, so 8 characters are kept, or 9 with LerNossoNumeroCompleto. After
// EncerrarLeituraRetorno the size is 5 and the same line gives a shorter number.
QString TRUVeBancoSicredi::DefineNossoNumeroRetorno(const QString& ALinha) {
    const int tamanho = fpTamanhoMaximoNossoNum - (boleto()->LerNossoNumeroCompleto ? 0 : 1);
    return CnabRecordReader(sicrediRetornoDetalhe400(), ALinha).text("nossoNumero").left(tamanho);
}

// Checks that the file belongs to this bank and to the configured assignor, or takes the assignor
// from it, and leaves the size at 9 for the details. It has to run before the detail lines, since
// LerDetalheRetorno400 cuts by that size.
void TRUVeBancoSicredi::LerHeaderRetorno400(const QStringList& ARetorno) {
    fpTamanhoMaximoNossoNum = 20;
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header(sicrediRetornoHeader400(), ARetorno.value(0), 1);
    // The default of -1 matches no bank, so a header without a readable bank code is refused
    // instead of read.
    if (header.integer("banco", -1) != Numero())
        throw ERUVeException(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") +
                             Nome());
    const QString codigo = header.trimmed("codigoBeneficiario");
    QString inscricao = header.trimmed("inscricao");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    comp->DataArquivo = header.date("dataGravacao");
    if (!comp->LeCedenteRetorno) {
        // The configured code is reduced to digits before the comparison, so its punctuation does
        // not matter; a difference stops the reading.
        if (codigo != onlyDigits(cedente->CodigoCedente))
            throw ERUVeBoleto(QStringLiteral("Agencia\\Conta do arquivo inválido"));
    } else {
        // The configured assignor is replaced only when the user asked to take it from the file.
        TRUVePessoaCedente tipo = TRUVePessoaCedente::pJuridica;
        // Ten leading zeros mean that the file brings no tax id: the old one stays, and only the
        // type is set.
        if (!inscricao.startsWith(QLatin1String("0000000000"))) {
            // A text that is no valid CNPJ is taken for a CPF padded on the left: its last 11
            // digits are kept and the assignor becomes a natural person.
            if (!TRUVeValidador::ValidarCNPJ(inscricao).isEmpty()) {
                inscricao = inscricao.right(11);
                tipo = TRUVePessoaCedente::pFisica;
            }
            cedente->TipoInscricao = tipo;
            cedente->SetCNPJCPF(inscricao);
        } else {
            cedente->TipoInscricao = tipo;
        }
        cedente->CodigoCedente = codigo;
    }
    fpTamanhoMaximoNossoNum = 9;
}

const CnabRecordLayout& TRUVeBancoSicredi::RetornoDetalhe400() {
    return sicrediRetornoDetalhe400();
}

// Fills the QR code data of the title handed in from a line that starts with 8; other kinds of
// line are passed over without error.
void TRUVeBancoSicredi::LerOutroRegistroRetorno400(TRUVeTitulo* ATitulo, const QString& ALinha,
                                                   int ANumeroLinha) {
    if (!ALinha.startsWith(QLatin1Char('8')))
        return;
    const CnabRecordReader pix(sicrediRetornoPix400(), ALinha, ANumeroLinha);
    ATitulo->QrCode()->emv = pix.trimmed("emv");
    ATitulo->QrCode()->txId = pix.trimmed("txId");
    ATitulo->QrCode()->url = pix.trimmed("url");
}

// Carteira 1 or A brings the fuller record, with due date, kind, charges and five motives. With
// another value just one motive is read and nossoNumero is kept uncut.
void TRUVeBancoSicredi::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    titulo->SetCarteira(r.text("carteira"));
    int motivos = 1;
    if (titulo->Carteira() == QLatin1String("1") || titulo->Carteira() == QLatin1String("A")) {
        // The same cut as in DefineNossoNumeroRetorno; change both together, or the two give
        // different numbers for one line.
        const int tamanho = fpTamanhoMaximoNossoNum - (boleto()->LerNossoNumeroCompleto ? 0 : 1);
        titulo->SetNossoNumero(r.text("nossoNumero").left(tamanho));
        titulo->SetVencimento(r.date("vencimento"));
        // The way back from the letters of sicrediEspecie. A blank reads as OS, like K, and A as
        // DMI, though NPR and BP are sent as A too. A letter missing here leaves EspecieDoc
        // untouched.
        static const QHash<QString, QString> especies{
            {QString(), QStringLiteral("OS")},
            {QStringLiteral("K"), QStringLiteral("OS")},
            {QStringLiteral("A"), QStringLiteral("DMI")},
            {QStringLiteral("B"), QStringLiteral("DR")},
            {QStringLiteral("C"), QStringLiteral("NP")},
            {QStringLiteral("D"), QStringLiteral("NR")},
            {QStringLiteral("E"), QStringLiteral("NS")},
            {QStringLiteral("G"), QStringLiteral("RC")},
            {QStringLiteral("H"), QStringLiteral("LC")},
            {QStringLiteral("I"), QStringLiteral("ND")},
            {QStringLiteral("J"), QStringLiteral("DSI")},
        };
        const auto e = especies.constFind(r.trimmed("especie"));
        if (e != especies.constEnd())
            titulo->EspecieDoc = e.value();
        LerQuantiasRetorno(titulo, r, {"despesaCobranca", "outrasDespesas"});
        motivos = 5;
    } else {
        titulo->SetNossoNumero(r.text("nossoNumero"));
    }
    // One field of the line fills both numbers, so they are equal after a reading even if the
    // title was sent with two different ones.
    titulo->SeuNumero = r.text("numeroDocumento");
    titulo->NumeroDocumento = titulo->SeuNumero;
    titulo->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(titulo, r, {"abatimento", "desconto", "juros", "outrosCreditos"});
    titulo->ValorRecebido = r.currency("valorPago");
    titulo->DataCredito = r.date("dataCredito");
    // Comes before the motives, whose texts depend on the occurrence type in
    // CodMotivoRejeicaoToDescricao. The number returned here picks out the special case below.
    const int ocorrencia = TomarOcorrenciaDoRetorno(titulo, r, CodigoOcorrencia::Lido);
    titulo->DataOcorrencia = r.date("dataOcorrencia");
    // The answer to a protest instruction has a field of its own with one letter. Whatever is not
    // A, a blank included, is described as D - Desprezado, and the return keeps the motives field
    // from being read as well.
    if (ocorrencia == 19) {
        const QString m = r.text("confirmacaoProtesto");
        titulo->MotivoRejeicaoComando << m;
        titulo->DescricaoMotivoRejeicaoComando
            << (m == QLatin1String("A") ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
        return;
    }
    // Each motive has two characters, so first() takes 10 for the fuller record and 2 for the
    // other.
    LerMotivosRetorno(titulo, r.view("motivos").first(2 * motivos), MotivoRetorno::Texto, true);
}

void TRUVeBancoSicredi::EncerrarLeituraRetorno(TRUVeLayoutRemessa) {
    // The bank's size is back after every reading, also after a refused header.
    fpTamanhoMaximoNossoNum = 5;
}

// Reads the file header and the batch header, checks the assignor, and walks the lines by segment:
// each T with the U after it, and a Y if there is one, makes one title.
void TRUVeBancoSicredi::LerRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header(sicrediRetornoHeaderArquivo240(), ARetorno.value(0), 1);
    if (header.integer("banco", -1) != Numero())
        throw ERUVeException(QLatin1Char('"') + comp->NomeArqRetorno +
                             QStringLiteral("\" não é um arquivo de retorno do(a) ") + Nome().toUpper());
    const QString nome = header.trimmed("nomeEmpresa");
    // Unless the assignor is to come from the file, the configured type stays and decides how the
    // tax id of the header is cut.
    TRUVePessoaCedente tipo = cedente->TipoInscricao;
    if (comp->LeCedenteRetorno)
        tipo = header.integer("tipoInscricao") == 1 ? TRUVePessoaCedente::pFisica
                                                    : TRUVePessoaCedente::pJuridica;
    // A CPF sits at the right end of the field, so its last 11 characters are taken; a CNPJ is
    // taken whole.
    const QString inscricao =
        tipo == TRUVePessoaCedente::pJuridica ? header.text("inscricao") : header.text("inscricao").right(11);
    const QString codigo = header.text("codigoBeneficiario");
    const QString agencia = header.text("agencia").right(4);
    const QString agenciaDigito = header.text("agenciaDigito");
    const QString conta = header.text("conta");
    const QString contaDigito = header.text("contaDigito");
    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    comp->DataArquivo = header.date("dataGeracao");
    const CnabRecordReader lote(cnab240::headerLote(), ARetorno.value(1), 2);
    const QDate credito = lote.date("dataCredito");
    if (credito.isValid())
        comp->DataCreditoLanc = credito;

    // Runs before TomarCedenteDoRetorno, while the assignor is still the configured one;
    // afterwards the file would be compared with its own data.
    ValidarDadosRetorno(agencia, codigo, QString(), true);
    // A tax id of zeros is none.
    if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno(
            {tipo == TRUVePessoaCedente::pFisica, nome,
             inscricao.startsWith(QLatin1String("0000000000")) ? std::nullopt : std::optional(inscricao),
             agencia, onlyDigits(agenciaDigito), conta, contaDigito, codigo},
            {.tipoDepois = true});
    // Emptied after the bank check above, so a file of another bank is refused before the earlier
    // list is touched.
    comp->ListadeBoletos().Clear();
    fpTamanhoMaximoNossoNum = 9;

    // The last line is left out of the walk. Lines that are not segment T, such as the batch
    // header at index 1, are stepped over.
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        if (cnab240::segmentoDe(ARetorno.at(i)) != QLatin1Char('T'))
            continue;
        // The U of a T is the next line; a trailer there means the file was cut.
        if (i + 2 >= ARetorno.size() || cnab240::segmentoDe(ARetorno.at(i + 1)) != QLatin1Char('U'))
            throw ERUVeBoleto(QStringLiteral("Arquivo de retorno incompleto: o segmento T da linha %1 não é "
                                             "seguido do seu segmento U")
                                  .arg(i + 1));
        const CnabRecordReader t(cnab240::segmentoT(), ARetorno.at(i), int(i + 1));
        const CnabRecordReader u(cnab240::segmentoU(), ARetorno.at(i + 1), int(i + 2));
        // The Y is optional and, like the U, may not be the last line: with T at index 2 the Y is
        // at 4 and the list needs at least 6 lines.
        const bool temY =
            i + 3 < ARetorno.size() && cnab240::segmentoDe(ARetorno.at(i + 2)) == QLatin1Char('Y');
        TRUVeTitulo* titulo = comp->CriarTituloNaLista();
        const QString pessoa = t.text("tipoInscricaoPagador");
        titulo->Sacado().Pessoa = pessoa == QLatin1String("1")   ? TRUVePessoa::pFisica
                                  : pessoa == QLatin1String("2") ? TRUVePessoa::pJuridica
                                                                 : TRUVePessoa::pOutras;
        const QString inscricaoPagador = t.text("inscricaoPagador");
        // Cut from the right by kind of person: 11 characters, 14, or the whole field for a kind
        // that is neither 1 nor 2.
        titulo->Sacado().CNPJCPF =
            titulo->Sacado().Pessoa == TRUVePessoa::pFisica     ? inscricaoPagador.right(11)
            : titulo->Sacado().Pessoa == TRUVePessoa::pJuridica ? inscricaoPagador.right(14)
                                                                : inscricaoPagador;
        titulo->Sacado().NomeSacado = t.trimmed("nomePagador");
        titulo->NumeroDocumento = t.trimmed("numeroDocumento");
        titulo->SeuNumero = t.trimmed("seuNumero");
        titulo->SetCarteira(t.text("carteira"));
        // Nine characters with LerNossoNumeroCompleto, otherwise eight; blanks go after the cut,
        // so they count towards the length.
        titulo->SetNossoNumero(
            t.text("nossoNumero").left(comp->LerNossoNumeroCompleto ? fpTamanhoMaximoNossoNum : 8).trimmed());
        titulo->SetVencimento(t.date("vencimento"));
        titulo->SetValorDocumento(t.currency("valor"));
        titulo->ValorDespesaCobranca = t.currency("tarifa");
        TomarOcorrenciaDoRetorno(titulo, t, CodigoOcorrencia::Lido);

        LerValoresSegmentoU(titulo, u);
        // A blank credit date falls back to DataOcorrencia, so this has to follow the calls that
        // read the occurrence and segment U.
        titulo->DataCredito =
            u.trimmed("dataCredito").isEmpty() ? titulo->DataOcorrencia : u.date("dataCredito");
        if (temY) {
            const CnabRecordReader y(cnab240::segmentoYPix(), ARetorno.at(i + 2), int(i + 3));
            const QString url = y.trimmed("url");
            const QString txId = y.trimmed("txId");
            // The QR code is set only when both url and txid are present; half of the pair is
            // ignored.
            if (!url.isEmpty() && !txId.isEmpty())
                titulo->QrCode()->PIXQRCodeDeRetorno(url, txId, titulo);
        }
        LerMotivosRetorno(titulo, t.view("motivos"), MotivoRetorno::Texto);
        // Steps over the lines already read: with T at index 2 and a Y, i becomes 4 and the loop
        // goes on at 5.
        i += temY ? 2 : 1;
    }
}
