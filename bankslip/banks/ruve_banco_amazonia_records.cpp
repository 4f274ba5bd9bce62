// Banco da Amazônia's record tables: its changes to the standard CNAB 240 and CNAB 400 records.
#include "bankslip/banks/ruve_banco_amazonia_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::amazonia {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo() {
    static const CnabRecordLayout layout("Amazonia header de arquivo", cnab240::headerArquivo(), {
        {"agenciaDigito", 58, 1, K::Alpha},
        {"conta", 59, 12, K::Numeric},
        {"digitoAgenciaConta", 72, 1, K::Blanks},
        {"versaoLayout", 164, 3, K::Constant, 0, "090"},
        {"densidade", 167, 5, K::Constant, 0, "00000"},
        {"reservadoBanco", 172, 20, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote() {
    static const CnabRecordLayout layout("Amazonia header de lote", cnab240::headerLote(), {
        {"versaoLayout", 14, 3, K::Constant, 0, "047"},
        {"conta", 60, 12, K::Numeric},
        {"digitoAgenciaConta", 73, 1, K::Blanks},
        {"brancos4", 104, 80, K::Blanks},
        {"dataCredito", 200, 8, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoP() {
    static const CnabRecordLayout layout("Amazonia segmento P", cnab240::segmentoP(), {
        {"agencia", 18, 5, K::Numeric},
        {"conta", 24, 12, K::Numeric},
        {"digitoAgenciaConta", 37, 1, K::Blanks},
        {"cadastramento", 59, 1, K::Constant, 0, "1"},
        {"tipoDocumento", 60, 1, K::Numeric},
        {"emissao", 61, 2, K::Numeric},
        {"agenciaCobradora", 101, 5, K::Numeric},
        {"especie", 107, 2, K::Alpha},
        {"diasBaixa", 225, 3, K::Count},
    });
    return layout;
}

// Text fields right-aligned: the bank reads them from the right.
const CnabRecordLayout& segmentoQ() {
    static const CnabRecordLayout layout("Amazonia segmento Q", cnab240::segmentoQ(), {
        {"nome", 34, 40, K::NameRight},
        {"endereco", 74, 40, K::NameRight},
        {"bairro", 114, 15, K::NameRight},
        {"cep", 129, 8, K::AlphaRight},
        {"cidade", 137, 15, K::NameRight},
        {"uf", 152, 2, K::NameRight},
        {"tipoInscricaoAvalista", 154, 1, K::Constant, 0, "0"},
        {"inscricaoAvalista", 155, 15, K::Zeros},
        {"nomeAvalista", 170, 40, K::Blanks},
        {"bancoCorrespondente", 210, 3, K::Zeros},
        {"nossoNumeroCorrespondente", 213, 20, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR() {
    static const CnabRecordLayout layout("Amazonia segmento R", cnab240::segmentoR(), {
        {"agenciaDebitoDigito", 216, 1, K::Zeros},
        {"contaDebitoDigito", 229, 3, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo() {
    static const CnabRecordLayout layout("Amazonia trailer de arquivo", cnab240::trailerArquivo(), {
        {"quantidadeContas", 30, 6, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoHeader400() {
    static const CnabRecordLayout layout("Amazonia header de retorno 400", cnab400::headerRetorno(), {
        {"agencia", 27, 4, K::Alpha},
        {"agenciaDigito", 31, 1, K::Alpha},
        {"conta", 32, 8, K::Alpha},
        {"contaDigito", 40, 1, K::Alpha},
        {"codigoA", 41, 6, K::Alpha},
        {"numeroArquivo", 101, 7, K::Alpha},
        {"reservadoH1", 108, 42, K::Alpha},
        {"codigoB", 150, 7, K::Alpha},
        {"reservadoH2", 157, 223, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400A() {
    static const CnabRecordLayout layout("Amazonia detalhe de retorno 400 (A)", cnab400::detalheRetorno(), {
        {"nossoNumero", 63, 11, K::Alpha},
        {"reservadoA1", 74, 7, K::Alpha},
        {"motivo", 81, 2, K::Alpha},
        {"reservadoA2", 83, 24, K::Alpha},
        {"carteira", 107, 2, K::Alpha},
        {"creditoTitulo", 176, 6, K::Date6},
        {"despesaCobranca", 182, 7, K::Amount},
    });
    return layout;
}

const CnabRecordLayout& retornoSegmentoTConvenio6() {
    static const CnabRecordLayout layout("Amazonia retorno segmento T (convenio de 6)", cnab240::segmentoT(), {
        {"convenioNossoNumero", 38, 6, K::Alpha},
        {"nossoNumero", 44, 14, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400B() {
    static const CnabRecordLayout layout("Amazonia detalhe de retorno 400 (B)", retornoDetalhe400A(), {
        {"reservadoB1", 38, 1, K::Alpha},
        {"seuNumero", 39, 25, K::Alpha},
        {"reservadoB2", 64, 7, K::Alpha},
        {"nossoNumero", 71, 10, K::Alpha},
        {"reservadoB3", 81, 6, K::Alpha},
        {"motivo", 87, 2, K::Alpha},
        {"reservadoB4", 89, 18, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::amazonia
