// Banco ABC Brasil's record tables: its changes to the standard CNAB 240
// records and its CNAB 400 records.
#include "bankslip/banks/ruve_banco_abc_brasil_records.h"

#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::abcBrasil {

using K = CnabKind;

// clang-format off
const CnabRecordLayout& headerArquivo() {
    static const CnabRecordLayout layout("ABC Brasil header de arquivo", cnab240::headerArquivo(), {
        {"banco", 1, 3, K::Constant, 0, "246"},
        {"convenio2", 53, 20, K::Alpha},
        {"nomeEmpresa", 73, 30, K::Name, 2, nullptr, true},
        {"nomeBanco", 103, 30, K::Constant, 0, "BANCO ABC BRASIL"},
        {"remessaRetorno", 143, 1, K::Constant, 0, "1"},
        {"versaoLayout", 164, 3, K::Constant, 0, "040"},
        {"densidade", 167, 5, K::Zeros},
        {"brancos4", 172, 69, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& headerLote() {
    static const CnabRecordLayout layout("ABC Brasil header de lote", cnab240::headerLote(), {
        {"banco", 1, 3, K::Constant, 0, "246"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"operacao", 9, 1, K::Constant, 0, "R"},
        {"servico", 10, 2, K::Constant, 0, "01"},
        {"versaoLayout", 14, 3, K::Constant, 0, "030"},
        {"convenio2", 54, 20, K::Alpha},
        {"nomeEmpresa", 74, 30, K::Name, 2, nullptr, true},
        {"brancos4", 104, 80, K::Blanks},
        {"dataCredito", 200, 8, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& segmentoP() {
    static const CnabRecordLayout layout("ABC Brasil segmento P", cnab240::segmentoP(), {
        {"banco", 1, 3, K::Constant, 0, "246"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"convenio", 18, 20, K::Alpha},
        {"fixo", 38, 6, K::Constant, 0, "500000"},
        {"modalidade", 44, 3, K::Numeric},
        {"nossoNumero", 47, 10, K::Numeric},
        {"digito", 57, 1, K::Numeric},
        {"cadastramento", 59, 1, K::Constant, 0, "1"},
        {"tipoDocumento", 60, 1, K::Constant, 0, "2"},
        {"emissao", 61, 1, K::Constant, 0, "2"},
        {"distribuicao", 62, 1, K::Numeric},
        {"agenciaCobradora", 101, 6, K::Zeros},
        {"especie", 107, 2, K::Constant, 0, "02"},
        {"diasBaixa", 225, 3, K::Count},
    });
    return layout;
}

const CnabRecordLayout& segmentoQ() {
    static const CnabRecordLayout layout("ABC Brasil segmento Q", cnab240::segmentoQ(), {
        {"banco", 1, 3, K::Constant, 0, "246"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"nossoNumeroCorrespondente", 213, 20, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoR() {
    static const CnabRecordLayout layout("ABC Brasil segmento R", cnab240::segmentoR(), {
        {"banco", 1, 3, K::Constant, 0, "246"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"descontos", 18, 48, K::Zeros},
        {"codigoMulta", 66, 1, K::Numeric},
        {"multa", 75, 15, K::Amount, 4},
        {"brancos4", 90, 151, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoS() {
    static const CnabRecordLayout layout("ABC Brasil segmento S", cnab240::segmentoS(), {
        {"banco", 1, 3, K::Constant, 0, "246"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"tipoImpressao", 18, 3, K::Constant, 0, "101"},
        {"mensagem", 21, 140, K::Alpha},
        {"fixo", 161, 2, K::Constant, 0, "01"},
        {"brancos3", 163, 78, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& segmentoY52() {
    static const CnabRecordLayout layout("ABC Brasil segmento Y-52", cnab240::segmentoYNotas(), {
        {"banco", 1, 3, K::Constant, 0, "246"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"chaveNFe2", 140, 44, K::Numeric},
    });
    return layout;
}

const CnabRecordLayout& trailerLote() {
    static const CnabRecordLayout layout("ABC Brasil trailer de lote", cnab240::trailerLote(), {
        {"banco", 1, 3, K::Constant, 0, "246"},
        {"lote", 4, 4, K::Constant, 0, "0001"},
        {"aviso", 116, 8, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& trailerArquivo() {
    static const CnabRecordLayout layout("ABC Brasil trailer de arquivo", generic::fileTrailer240(), {
        {"banco", 1, 3, K::Constant, 0, "246"},
    });
    return layout;
}

const CnabRecordLayout& header400() {
    static const CnabRecordLayout layout("ABC Brasil header 400", CnabCase::Upper, cnab400::header(), {
        {"codigoTransmissao", 27, 20, K::Alpha},
        {"banco", 77, 3, K::Constant, 0, "246"},
        {"brancos", 101, 294, K::Blanks},
    });
    return layout;
}

const CnabRecordLayout& detalhe400() {
    static const CnabRecordLayout layout("ABC Brasil detalhe 400", CnabCase::Upper, cnab400::detalhe(), {
        {"tipoInscricao", 2, 2, K::Numeric},
        {"inscricao", 4, 14, K::Digits},
        {"codigoTransmissao", 18, 20, K::Alpha},
        {"nossoNumero", 63, 10, K::Numeric},
        {"digito", 73, 1, K::Numeric},
        {"brancos1", 74, 16, K::Blanks},
        {"codigoMulta", 90, 1, K::Numeric},
        {"multa", 91, 13, K::Count},
        {"diasMulta", 104, 2, K::Numeric},
        {"brancos2", 106, 2, K::Blanks},
        {"carteira", 108, 1, K::Numeric},
        {"banco", 140, 3, K::Constant, 0, "246"},
        {"especie", 148, 2, K::Alpha},
        {"instrucao2", 159, 2, K::Zeros},
        {"nomeSacado", 235, 30, K::Name},
        {"brancos3", 265, 10, K::Blanks},
        {"bairro", 315, 12, K::Name},
        {"cidade", 335, 15, K::Name},
        {"uf", 350, 2, K::Name},
        {"avalista", 352, 30, K::NameRight},
        {"brancos4", 382, 10, K::Blanks},
        {"diasProtesto", 392, 2, K::Count},
        {"zero", 394, 1, K::Zeros},
    });
    return layout;
}

const CnabRecordLayout& avalista400() {
    static const CnabRecordLayout layout("ABC Brasil avalista 400", CnabCase::Upper, cnab400::sacadorAvalista(), {});
    return layout;
}

const CnabRecordLayout& mensagem400() {
    static const CnabRecordLayout layout("ABC Brasil mensagem 400", CnabCase::Upper,
                                         cnab400::mensagemCincoLinhas());
    return layout;
}

// Three invoices a record: number, amount, issue date and key.
const CnabRecordLayout& notasFiscais400() {
    static const CnabRecordLayout layout("ABC Brasil notas fiscais 400", cnab400::notasFiscais(), {});
    return layout;
}

const CnabRecordLayout& trailer400() {
    return cnab400::trailer();
}

const CnabRecordLayout& retornoSegmentoT() {
    static const CnabRecordLayout layout("ABC Brasil retorno segmento T", cnab240::segmentoT(), {
        {"reservado1", 38, 9, K::Alpha},
        {"nossoNumero", 47, 10, K::Alpha},
        {"reservado2", 57, 1, K::Alpha},
    });
    return layout;
}

const CnabRecordLayout& retornoDetalhe400() {
    static const CnabRecordLayout layout("ABC Brasil retorno detalhe 400", cnab400::detalheRetorno(), {
        {"tipoInscricao", 2, 2, K::Alpha},
        {"inscricao", 4, 14, K::Alpha},
        {"codigoCedente", 18, 20, K::Alpha},
        {"nossoNumero", 63, 10, K::Alpha},
        {"reservado1", 73, 10, K::Alpha},
        {"carteira", 83, 3, K::Alpha},
        {"reservado2", 86, 22, K::Alpha},
        {"caracteristica", 108, 1, K::Count},
        {"reservado4", 166, 8, K::Alpha},
        {"especie", 174, 2, K::Alpha},
        {"reservado5", 189, 26, K::Alpha},
        {"valorRecebido", 254, 13, K::Amount},
        {"reservado6", 280, 98, K::Alpha},
        {"motivos", 378, 6, K::Alpha},
        {"reservado7", 384, 2, K::Alpha},
        {"dataCredito", 386, 6, K::Date6},
        {"reservado8", 392, 3, K::Alpha},
        {"sequencial", 395, 6, K::Alpha},
    });
    return layout;
}
// clang-format on

} // namespace talvex::bankslip::abcBrasil
