// Banco Fibra's record tables.
#include "bankslip/banks/ruve_banco_fibra_records.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_titulo.h"

namespace talvex::bankslip::fibra {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("Fibra header", cnab400::header(), {
        {"codigoCedente", 27, 20, K::Alpha},
        {"banco", 77, 3, K::Constant, 0, "224"},
        {"nomeBanco", 80, 15, K::Alpha},
        {"brancos", 101, 294, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    static const CnabRecordLayout layout("Fibra detalhe", cnab400::detalhe(), {
        {"tipoInscricaoCedente", 2, 2, K::Numeric},
        {"numeroDocumento", 38, 25, K::Alpha},
        {"nossoNumero", 63, 11, K::Alpha},
        {"zeros1", 74, 13, K::Zeros},
        {"brancos1", 87, 3, K::Blanks},
        {"codigoMulta", 90, 1, K::Alpha},
        {"valorMulta", 91, 13, K::Count},
        {"diasMulta", 104, 2, K::Count},
        {"brancos2", 106, 2, K::Blanks},
        {"seuNumero", 111, 10, K::Alpha},
        {"banco", 140, 3, K::Constant, 0, "224"},
        {"agenciaCobradora", 143, 4, K::Zeros},
        {"zero1", 147, 1, K::Zeros},
        {"especie", 148, 2, K::Alpha},
        {"instrucoes", 157, 4, K::Alpha},
        {"nomeSacado", 235, 30, K::Name},
        {"brancos3", 265, 10, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"nomeAvalista", 352, 30, K::Name},
        {"brancos4", 382, 10, K::Blanks},
        {"diasProtesto", 392, 2, K::Count},
        {"zero2", 394, 1, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& mensagem400() {
    static const CnabRecordLayout layout("Fibra mensagem", cnab400::mensagemCincoLinhas(), {});
    return layout;
}

const CnabRecordLayout& notasFiscais400() {
    static const CnabRecordLayout layout("Fibra notas fiscais", cnab400::notasFiscais(), {});
    return layout;
}

const CnabRecordLayout& avalista400() {
    static const CnabRecordLayout layout("Fibra avalista", cnab400::sacadorAvalista(), {});
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    return cnab400::headerRetorno();
}

// The detail of the return: the standard one with the assignor's account, the occurrence at 90-91 and the
// rejection text where the standard layout has its amounts.
const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("Fibra detalhe de retorno", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"agencia", 18, 4, K::Alpha},
        {"conta", 22, 16, K::Alpha},
        {"nossoNumero", 63, 10, K::Alpha},
        {"reservado1", 73, 10, K::Alpha},
        {"carteira", 83, 3, K::Alpha},
        {"reservado2", 86, 4, K::Alpha},
        {"ocorrencia", 90, 2, K::Alpha},
        {"reservado3", 92, 17, K::Alpha},
        {"ocorrenciaPadrao", 109, 2, K::Alpha},
        {"reservado4", 127, 20, K::Alpha},
        {"bancoCobrador", 166, 3, K::Alpha},
        {"reservado5", 173, 1, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"reservado6", 189, 26, K::Alpha},
        // A refused entry's reason as text, the amounts of any other.
        {"motivoOuValores", 241, 39, K::Alpha},
        {"reservado7", 280, 106, K::Alpha},
        {"dataCredito", 386, 6, K::Date6},
        {"reservado8", 392, 3, K::Alpha},
    });
    return layout;
}
const CnabRecordLayout& retornoDetalhe400Valores() {
    static const CnabRecordLayout layout("Fibra detalhe de retorno com valores", retornoDetalhe400(), {
        {"desconto", 241, 13, K::Amount},
        {"valorPago", 254, 13, K::Amount},
        {"juros", 267, 13, K::Amount},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400Vencimento() {
    static const CnabRecordLayout layout("Fibra detalhe de retorno com vencimento no documento",
                                         retornoDetalhe400(), {
        {"documento1", 117, 2, K::Alpha},
        {"vencimentoNoDocumento", 119, 6, K::Alpha},
        {"documento2", 125, 2, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400Recusado() {
    static const CnabRecordLayout layout("Fibra detalhe de retorno recusado", retornoDetalhe400(), {
        {"motivoRecusa", 241, 140, K::Alpha},
        {"reservadoRecusa", 381, 5, K::Alpha},
    });
    return layout;
}
// clang-format on

QString maiusculasMenosNotas(const QString& linha) {
    return linha.startsWith(QLatin1Char('4')) ? linha : upperAsciiLetters(linha);
}

void acrescentarMensagem(std::vector<CnabRecordWriter>& registros, qsizetype sequencial,
                         const QStringList& linhas, qsizetype primeira, QString (*ajuste)(const QString&),
                         const CnabRecordLayout& layout) {
    if (linhas.size() <= primeira)
        return;
    CnabRecordWriter w(layout);
    cnabLinhas(w, {"mensagem1", "mensagem2", "mensagem3", "mensagem4", "mensagem5"}, linhas, primeira,
               ajuste);
    w.setCount("sequencial", sequencial + qsizetype(registros.size()));
    registros.push_back(w);
}

void acrescentarNotasFiscais(std::vector<CnabRecordWriter>& registros, qsizetype sequencial,
                             TRUVeTitulo* titulo) {
    for (const CnabRecordWriter& w :
         cnabNotasFiscais400(notasFiscais400(), titulo, sequencial + qsizetype(registros.size())))
        registros.push_back(w);
}

void acrescentarAvalista(std::vector<CnabRecordWriter>& registros, qsizetype sequencial, TRUVeTitulo* titulo,
                         const QString& tipoInscricao) {
    const TRUVeSacadoAvalista& a = titulo->Sacado().SacadoAvalista;
    if (a.CNPJCPF.isEmpty())
        return;
    CnabRecordWriter w(avalista400());
    w.set("tipoInscricao", tipoInscricao)
        .set("inscricao", a.CNPJCPF)
        .set("endereco", a.Logradouro + QLatin1Char(' ') + a.Numero + QLatin1Char(' ') + a.Complemento)
        .set("bairro", a.Bairro)
        .set("cep", a.CEP)
        .set("cidade", a.Cidade)
        .set("uf", a.UF)
        .setCount("sequencial", sequencial + qsizetype(registros.size()));
    registros.push_back(w);
}

} // namespace talvex::bankslip::fibra
