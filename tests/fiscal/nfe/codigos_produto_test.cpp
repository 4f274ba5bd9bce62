/*
 * Checks the product group's codes, then the captions printed for vehicles and weapons. The codes
 * run through the reading and writing tables of casos::conferir. The caption functions take a
 * member, a number or a text, and what they answer to an unknown value depends on which of these
 * they take.
 */
#include "casos_conversao.h"
#include "fiscal/nfe/conversao_nfe.h"

using namespace RUVeNFeConversao;

// The fallback is neither the empty member nor the one with code zero: StrToIndEscala reads "" as
// ieNenhum but gives ieRelevante for "X", and StrTotpOP gives toVendaConcessionaria for "4"
// although "0" is toOutros. A caller that skips ok would take a bad code for a valid choice.
// Leading zeros are not dropped, so "01" is no transport route although "13" is one.
TEST(CodigosProduto, LookupReadingAndWriting) {
    casos::conferir(std::vector<casos::Leitura>{
        // The list starts with "not added", which is not the first member.
        LEITURA(StrToIndicadorTotal, "2", TDFeIndicadorTotal::itNaoSomaTotalNFe, false),
        LEITURA(StrToIndicadorTotal, "1", TDFeIndicadorTotal::itSomaTotalNFe, true),
        LEITURA(StrToIndEscala, "", TDFeIndEscala::ieNenhum, true),
        LEITURA(StrToIndEscala, "s", TDFeIndEscala::ieRelevante, true),
        LEITURA(StrToIndEscala, "n", TDFeIndEscala::ieNaoRelevante, true),
        LEITURA(StrToIndEscala, "X", TDFeIndEscala::ieRelevante, false),
        LEITURA(StrToTipoViaTransp, "13", TDFeTipoViaTransp::tvPorReboque, true),
        LEITURA(StrToTipoViaTransp, "01", TDFeTipoViaTransp::tvMaritima, false),
        LEITURA(StrToTipoIntermedio, "3", TDFeTipoIntermedio::tiEncomenda, true),
        LEITURA(StrTotpOP, "0", TDFeTipoOperacao::toOutros, true),
        LEITURA(StrTotpOP, "4", TDFeTipoOperacao::toVendaConcessionaria, false),
        LEITURA(StrToCondicaoVeiculo, "", TDFeCondicaoVeiculo::cvAcabado, false),
        LEITURA(StrToTipoArma, "1", TDFeTipoArma::taUsoRestrito, true),
        LEITURA(StrToindImport, "1", TindImport::iiImportado, true),
        LEITURA(StrToindImport, "2", TindImport::iiNacional, false),
    });
    // An absent scale indicator has to stay absent when written, so ieNenhum gives empty text. The
    // letter codes are written in upper case, so a value read from "n" comes back as "N".
    casos::conferir(std::vector<casos::Escrita>{
        ESCRITA(IndicadorTotalToStr, TDFeIndicadorTotal::itSomaTotalNFe, "1"),
        ESCRITA(IndEscalaToStr, TDFeIndEscala::ieNenhum, ""),
        ESCRITA(IndEscalaToStr, TDFeIndEscala::ieNaoRelevante, "N"),
        ESCRITA(tpOPToStr, TDFeTipoOperacao::toOutros, "0"),
        ESCRITA(TipoViaTranspToStr, TDFeTipoViaTransp::tvEntradaSaidaFicta, "10"),
    });
}

// Captions built from a member give empty text for a stray value, while those built from a number
// put the number straight before the "not defined" text, with no dash: 5 gives "5NÃO DEFINIDO" for
// the restriction. Known species, type, colour and fuel codes are padded to two digits, as in
// "07-MICROONIBUS". An unknown colour or fuel keeps the text as it came, so "x" gives "xNÃO
// DEFINIDA". The VIN letter is matched with its case, and a failed match does not repeat the
// letter.
TEST(CodigosProduto, VehicleAndWeaponCaptions) {
    casos::conferir(std::vector<casos::Escrita>{
        ESCRITA(VeiculosTipoOperStr, TDFeTipoOperacao::toFaturamentoDireto, "2-FAT. DIRETO CONS. FINAL"),
        ESCRITA(VeiculosTipoOperStr, TDFeTipoOperacao::toOutros, "0-OUTROS"),
        ESCRITA(VeiculosTipoOperStr, static_cast<TDFeTipoOperacao>(255), ""),
        ESCRITA(VeiculosCondicaoStr, TDFeCondicaoVeiculo::cvSemiAcabado, "3-SEMI-ACABADO"),
        ESCRITA(ArmaTipoStr, TDFeTipoArma::taUsoRestrito, "1-USO RESTRITO"),
        ESCRITA(ArmaTipoStr, static_cast<TDFeTipoArma>(2), ""),
        ESCRITA(VeiculosRestricaoStr, 0, "0-NÃO HÁ"),
        ESCRITA(VeiculosRestricaoStr, 9, "9-OUTRAS"),
        ESCRITA(VeiculosRestricaoStr, 5, "5NÃO DEFINIDO"),
        ESCRITA(VeiculosEspecieStr, 5, "05-TRAÇÃO"),
        ESCRITA(VeiculosEspecieStr, 0, "0NÃO DEFINIDA"),
        ESCRITA(VeiculosTipoStr, 26, "26-MOTOR-CASA"),
        ESCRITA(VeiculosTipoStr, 7, "07-MICROONIBUS"),
        ESCRITA(VeiculosTipoStr, 27, "27NÃO DEFINIDO"),
        ESCRITA(VeiculosTipoStr, -1, "-1NÃO DEFINIDO"),
        // Colour and fuel come as text and are read as whole numbers.
        ESCRITA(VeiculosCorDENATRANStr, "05", "05-CINZA"),
        ESCRITA(VeiculosCorDENATRANStr, "5", "05-CINZA"),
        ESCRITA(VeiculosCorDENATRANStr, "16", "16-FANTASIA"),
        ESCRITA(VeiculosCorDENATRANStr, "17", "17NÃO DEFINIDA"),
        ESCRITA(VeiculosCorDENATRANStr, "x", "xNÃO DEFINIDA"),
        ESCRITA(VeiculosCombustivelStr, "8", "08-GASOLINA/GNC"),
        ESCRITA(VeiculosCombustivelStr, "27", "27-ETANOL/ELÉTRICO"),
        ESCRITA(VeiculosCombustivelStr, "", "NÃO DEFINIDO"),
        ESCRITA(VeiculosCombustivelStr, "28", "28NÃO DEFINIDO"),
        ESCRITA(VeiculosVinStr, "R", "R-REMARCADO"),
        ESCRITA(VeiculosVinStr, "N", "N-NORMAL"),
        ESCRITA(VeiculosVinStr, "r", "NÃO DEFINIDA"),
    });
}
