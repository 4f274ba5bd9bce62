// Every NF-e field table against the schema packages the program ships: element names, order, occurrences,
// kind, length and decimals come from the schema, so a row copied from its neighbour or a size typed wrong
// fails here by group and field.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/nfe/nfe_grupos.h"
#include "test_paths.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

const std::vector<const talvex::dfe::EsquemaXsd*>& pacotes() {
    static const talvex::dfe::EsquemaXsd pl009(
        talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/leiauteNFe_v4.00.xsd")));
    static const talvex::dfe::EsquemaXsd pl010(
        talvex::test::schemaPath(QStringLiteral("nfe/PL_010_V1.30/leiauteNFe_v4.00.xsd")));
    static const std::vector<const talvex::dfe::EsquemaXsd*> todos{&pl009, &pl010};
    return todos;
}

// Tables named apart from their element: the totals' groups share their names with the item's.
const std::pair<const char*, const char*> elementoDoGrupo[] = {
    {"gMonoTot", "gMono"}, {"gIBSUFTot", "gIBSUF"},       {"gIBSMunTot", "gIBSMun"}, {"gIBSTot", "gIBS"},
    {"gCBSTot", "gCBS"},   {"gCredPres", "gIBSCredPres"}, {"IPIDevol", "IPI"},
};

// What only the layouts before 4.00 carry: no schema of theirs is shipped.
const std::pair<const char*, const char*> anteriores[] = {
    {"ICMSComb", ""},   {"ICMSInter", ""},  {"ICMSCons", ""}, {"ide", "dEmi"},       {"ide", "dSaiEnt"},
    {"ide", "hSaiEnt"}, {"ide", "indPag"},  {"med", "nLote"}, {"med", "qLote"},      {"med", "dFab"},
    {"med", "dVal"},    {"comb", "pMixGN"}, {"IPI", "clEnq"}, {"ISSQN", "cSitTrib"},
};

// Rows that still differ from the schemas, each as the checker reports it after its table's name. A row
// mended here must leave this list (the test says so), and any difference not listed fails.
const std::vector<const char*> diferencasConhecidas = {
    // clang-format off
    "emit|emit/IE: tamanho difere (schema 2..14, tabela 0..14) [PL_009_V4]",
    "emit|emit/IM: ocorrência difere (schema 1..1, tabela 0..1) [PL_009_V4]",
    "emit|emit/IE: tamanho difere (schema 2..14, tabela 0..14) [PL_010_V1.30]",
    "emit|emit/IM: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "enderEmit|enderEmit/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_009_V4]",
    "enderEmit|enderEmit/xPais: tamanho difere (schema 6..6, tabela 1..60) [PL_009_V4]",
    "enderEmit|enderEmit/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_010_V1.30]",
    "enderEmit|enderEmit/xPais: tamanho difere (schema 6..6, tabela 1..60) [PL_010_V1.30]",
    "infRespTec|infRespTec/fone: tamanho difere (schema 6..14, tabela 7..12) [PL_009_V4]",
    "infRespTec|infRespTec/hashCSRT: tamanho difere (schema 20..20, tabela 28..28) [PL_009_V4]",
    "infRespTec|infRespTec/fone: tamanho difere (schema 6..14, tabela 7..12) [PL_010_V1.30]",
    "infRespTec|infRespTec/hashCSRT: tamanho difere (schema 20..20, tabela 28..28) [PL_010_V1.30]",
    "guiaTransito|guiaTransito/tpGuia: tamanho difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "guiaTransito|guiaTransito/UFGuia: tamanho difere (schema 2..2, tabela 0..2) [PL_010_V1.30]",
    "defensivo|defensivo/CPFRespTec: tamanho difere (schema 11..11, tabela 1..11) [PL_010_V1.30]",
    "transporta|transporta/xNome: tamanho difere (schema 2..60, tabela 1..60) [PL_009_V4]",
    "transporta|transporta/UF: tamanho difere (schema 2..2, tabela 1..2) [PL_009_V4]",
    "transporta|transporta/xNome: tamanho difere (schema 2..60, tabela 1..60) [PL_010_V1.30]",
    "transporta|transporta/UF: tamanho difere (schema 2..2, tabela 1..2) [PL_010_V1.30]",
    "retTransp|retTransp/pICMSRet: casas decimais difere (schema 4, tabela 2) [PL_009_V4]",
    "retTransp|retTransp/pICMSRet: tamanho difere (schema 7, tabela 5) [PL_009_V4]",
    "retTransp|retTransp/pICMSRet: casas decimais difere (schema 4, tabela 2) [PL_010_V1.30]",
    "retTransp|retTransp/pICMSRet: tamanho difere (schema 7, tabela 5) [PL_010_V1.30]",
    "vol|vol/qVol: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "vol|vol/qVol: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "dest|dest/IE: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "dest|dest/IE: tamanho difere (schema 2..14, tabela 0..14) [PL_009_V4]",
    "dest|dest/IE: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "dest|dest/IE: tamanho difere (schema 2..14, tabela 0..14) [PL_010_V1.30]",
    "enderDest|enderDest/xBairro: tamanho difere (schema 2..60, tabela 1..60) [PL_009_V4]",
    "enderDest|enderDest/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_009_V4]",
    "enderDest|enderDest/cPais: tamanho difere (schema 1..4, tabela 2..4) [PL_009_V4]",
    "enderDest|enderDest/xBairro: tamanho difere (schema 2..60, tabela 1..60) [PL_010_V1.30]",
    "enderDest|enderDest/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_010_V1.30]",
    "enderDest|enderDest/cPais: tamanho difere (schema 1..4, tabela 2..4) [PL_010_V1.30]",
    "retirada|retirada/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_009_V4]",
    "retirada|retirada/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_010_V1.30]",
    "cana|cana/safra: ocorrência difere (schema 1..1, tabela 0..1) [PL_009_V4]",
    "cana|cana/ref: ocorrência difere (schema 1..1, tabela 0..1) [PL_009_V4]",
    "cana|cana/ref: tamanho difere (schema 7..7, tabela 4..9) [PL_009_V4]",
    "cana|cana/safra: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "cana|cana/ref: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "cana|cana/ref: tamanho difere (schema 7..7, tabela 4..9) [PL_010_V1.30]",
    "card|card/idTermPag: tamanho difere (schema 1..40, tabela 0..40) [PL_009_V4]",
    "card|card/idTermPag: tamanho difere (schema 1..40, tabela 0..40) [PL_010_V1.30]",
    "ide|ide/xJust: tamanho difere (schema 15..256, tabela 1..256) [PL_009_V4]",
    "ide|ide/xJust: tamanho difere (schema 15..256, tabela 1..256) [PL_010_V1.30]",
    "ide|ide/refNFeSig: tipo difere (schema texto, tabela 5) [PL_010_V1.30]",
    "ide|ide/refNFe: tipo difere (schema texto, tabela 5) [PL_010_V1.30]",
    "ide|ide/refCTe: tipo difere (schema texto, tabela 5) [PL_010_V1.30]",
    "refNFP|refNFP/IE: tamanho difere (schema 2..14, tabela 1..14) [PL_009_V4]",
    "refNFP|refNFP/IE: tamanho difere (schema 2..14, tabela 1..14) [PL_010_V1.30]",
    "refECF|refECF/nECF: tamanho difere (schema 1..3, tabela 3..3) [PL_009_V4]",
    "refECF|refECF/nCOO: tamanho difere (schema 1..6, tabela 6..6) [PL_009_V4]",
    "refECF|refECF/nECF: tamanho difere (schema 1..3, tabela 3..3) [PL_010_V1.30]",
    "refECF|refECF/nCOO: tamanho difere (schema 1..6, tabela 6..6) [PL_010_V1.30]",
    "gPagAntecipado|gPagAntecipado/refNFe: ocorrência difere (schema 1..99, tabela 1..1) [PL_010_V1.30]",
    "prod|prod/NCM: ocorrência difere (schema 1..1, tabela 0..1) [PL_009_V4]",
    "prod|prod/cBenef: tamanho difere (schema 0..10, tabela 8..10) [PL_009_V4]",
    "prod|prod/NCM: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "prod|prod/cBenef: tamanho difere (schema 0..10, tabela 8..10) [PL_010_V1.30]",
    "prod|prod/indBemMovelUsado: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "DI|DI/tpViaTransp: tamanho difere (schema 1..2, tabela 2..2) [PL_009_V4]",
    "DI|DI/tpViaTransp: tamanho difere (schema 1..2, tabela 2..2) [PL_010_V1.30]",
    "adi|adi/nSeqAdic: tamanho difere (schema 1..5, tabela 1..3) [PL_009_V4]",
    "adi|adi/nDraw: tamanho difere (schema 1..20, tabela 9..20) [PL_009_V4]",
    "adi|adi/nSeqAdic: tamanho difere (schema 1..5, tabela 1..3) [PL_010_V1.30]",
    "adi|adi/nDraw: tamanho difere (schema 1..20, tabela 9..20) [PL_010_V1.30]",
    "detExport|detExport/nDraw: tamanho difere (schema 1..20, tabela 9..20) [PL_009_V4]",
    "detExport|detExport/nDraw: tamanho difere (schema 1..20, tabela 9..20) [PL_010_V1.30]",
    "exportInd|exportInd/nRE: tamanho difere (schema 0..12, tabela 12..12) [PL_009_V4]",
    "exportInd|exportInd/nRE: tamanho difere (schema 0..12, tabela 12..12) [PL_010_V1.30]",
    "exportInd|exportInd/chNFe: tipo difere (schema texto, tabela 5) [PL_010_V1.30]",
    "veicProd|veicProd/cilin: tamanho difere (schema 1..4, tabela 4..4) [PL_009_V4]",
    "veicProd|veicProd/pesoL: tamanho difere (schema 1..9, tabela 0..9) [PL_009_V4]",
    "veicProd|veicProd/pesoB: tamanho difere (schema 1..9, tabela 0..9) [PL_009_V4]",
    "veicProd|veicProd/nSerie: tamanho difere (schema 1..9, tabela 0..9) [PL_009_V4]",
    "veicProd|veicProd/nMotor: tamanho difere (schema 1..21, tabela 0..21) [PL_009_V4]",
    "veicProd|veicProd/CMT: tamanho difere (schema 1..9, tabela 9..9) [PL_009_V4]",
    "veicProd|veicProd/dist: tamanho difere (schema 1..4, tabela 0..4) [PL_009_V4]",
    "veicProd|veicProd/anoMod: tamanho difere (schema 4..4, tabela 0..4) [PL_009_V4]",
    "veicProd|veicProd/anoFab: tamanho difere (schema 4..4, tabela 0..4) [PL_009_V4]",
    "veicProd|veicProd/tpPint: tamanho difere (schema 1..1, tabela 0..1) [PL_009_V4]",
    "veicProd|veicProd/tpVeic: tamanho difere (schema 1..2, tabela 0..2) [PL_009_V4]",
    "veicProd|veicProd/espVeic: tamanho difere (schema 1..1, tabela 0..1) [PL_009_V4]",
    "veicProd|veicProd/VIN: tamanho difere (schema 1..1, tabela 0..1) [PL_009_V4]",
    "veicProd|veicProd/condVeic: tamanho difere (schema 1..1, tabela 0..1) [PL_009_V4]",
    "veicProd|veicProd/cMod: tamanho difere (schema 1..6, tabela 0..6) [PL_009_V4]",
    "veicProd|veicProd/cCorDENATRAN: tamanho difere (schema 1..2, tabela 0..2) [PL_009_V4]",
    "veicProd|veicProd/cilin: tamanho difere (schema 1..4, tabela 4..4) [PL_010_V1.30]",
    "veicProd|veicProd/pesoL: tamanho difere (schema 1..9, tabela 0..9) [PL_010_V1.30]",
    "veicProd|veicProd/pesoB: tamanho difere (schema 1..9, tabela 0..9) [PL_010_V1.30]",
    "veicProd|veicProd/nSerie: tamanho difere (schema 1..9, tabela 0..9) [PL_010_V1.30]",
    "veicProd|veicProd/nMotor: tamanho difere (schema 1..21, tabela 0..21) [PL_010_V1.30]",
    "veicProd|veicProd/CMT: tamanho difere (schema 1..9, tabela 9..9) [PL_010_V1.30]",
    "veicProd|veicProd/dist: tamanho difere (schema 1..4, tabela 0..4) [PL_010_V1.30]",
    "veicProd|veicProd/anoMod: tamanho difere (schema 4..4, tabela 0..4) [PL_010_V1.30]",
    "veicProd|veicProd/anoFab: tamanho difere (schema 4..4, tabela 0..4) [PL_010_V1.30]",
    "veicProd|veicProd/tpPint: tamanho difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "veicProd|veicProd/tpVeic: tamanho difere (schema 1..2, tabela 0..2) [PL_010_V1.30]",
    "veicProd|veicProd/espVeic: tamanho difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "veicProd|veicProd/VIN: tamanho difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "veicProd|veicProd/condVeic: tamanho difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "veicProd|veicProd/cMod: tamanho difere (schema 1..6, tabela 0..6) [PL_010_V1.30]",
    "veicProd|veicProd/cCorDENATRAN: tamanho difere (schema 1..2, tabela 0..2) [PL_010_V1.30]",
    "comb|comb/pGLP: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "comb|comb/pGNn: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "comb|comb/pGNi: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "comb|comb/CODIF: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "comb|comb/CODIF: tamanho difere (schema 1..21, tabela 0..21) [PL_009_V4]",
    "comb|comb/qTemp: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "comb|comb/pGLP: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "comb|comb/pGNn: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "comb|comb/pGNi: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "comb|comb/CODIF: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "comb|comb/CODIF: tamanho difere (schema 1..21, tabela 0..21) [PL_010_V1.30]",
    "comb|comb/qTemp: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "ICMS|ICMS/pMVAST: casas decimais difere (schema 4, tabela 2) [PL_009_V4]",
    "ICMS|ICMS/pMVAST: tamanho difere (schema 7, tabela 5) [PL_009_V4]",
    "ICMS|ICMS/pRedBC: casas decimais difere (schema 4, tabela 2) [PL_009_V4]",
    "ICMS|ICMS/pRedBC: tamanho difere (schema 7, tabela 5) [PL_009_V4]",
    "ICMS|ICMS/qBCMono: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "ICMS|ICMS/adRemICMS: tamanho difere (schema 7, tabela 5) [PL_009_V4]",
    "ICMS|ICMS/qBCMonoReten: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "ICMS|ICMS/adRemICMSReten: tamanho difere (schema 7, tabela 5) [PL_009_V4]",
    "ICMS|ICMS/qBCMonoRet: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "ICMS|ICMS/adRemICMSRet: tamanho difere (schema 7, tabela 5) [PL_009_V4]",
    "ICMS|ICMS/pMVAST: casas decimais difere (schema 4, tabela 2) [PL_010_V1.30]",
    "ICMS|ICMS/pMVAST: tamanho difere (schema 7, tabela 5) [PL_010_V1.30]",
    "ICMS|ICMS/pRedBC: casas decimais difere (schema 4, tabela 2) [PL_010_V1.30]",
    "ICMS|ICMS/pRedBC: tamanho difere (schema 7, tabela 5) [PL_010_V1.30]",
    "ICMS|ICMS/qBCMono: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "ICMS|ICMS/adRemICMS: tamanho difere (schema 7, tabela 5) [PL_010_V1.30]",
    "ICMS|ICMS/qBCMonoReten: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "ICMS|ICMS/adRemICMSReten: tamanho difere (schema 7, tabela 5) [PL_010_V1.30]",
    "ICMS|ICMS/qBCMonoRet: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "ICMS|ICMS/adRemICMSRet: tamanho difere (schema 7, tabela 5) [PL_010_V1.30]",
    "ICMSUFDest|ICMSUFDest/vBCFCPUFDest: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "ICMSUFDest|ICMSUFDest/pFCPUFDest: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "ICMSUFDest|ICMSUFDest/pICMSInter: tamanho difere (schema 4, tabela 5) [PL_009_V4]",
    "ICMSUFDest|ICMSUFDest/vFCPUFDest: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "ICMSUFDest|ICMSUFDest/vBCFCPUFDest: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "ICMSUFDest|ICMSUFDest/pFCPUFDest: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "ICMSUFDest|ICMSUFDest/pICMSInter: tamanho difere (schema 4, tabela 5) [PL_010_V1.30]",
    "ICMSUFDest|ICMSUFDest/vFCPUFDest: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "IPI|IPI/cEnq: tamanho difere (schema 1..3, tabela 3..3) [PL_009_V4]",
    "IPI|IPI/cEnq: tamanho difere (schema 1..3, tabela 3..3) [PL_010_V1.30]",
    "IPITrib|IPITrib/vBC: fora da ordem do schema (vem antes de vUnid) [PL_009_V4]",
    "IPITrib|IPITrib/vBC: fora da ordem do schema (vem antes de vUnid) [PL_010_V1.30]",
    "ISSQN|ISSQN/vBC: fora da ordem do schema (vem antes de cListServ) [PL_009_V4]",
    "ISSQN|ISSQN/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_009_V4]",
    "ISSQN|ISSQN/vBC: fora da ordem do schema (vem antes de cListServ) [PL_010_V1.30]",
    "ISSQN|ISSQN/cMun: tamanho difere (schema 7..7, tabela 1..7) [PL_010_V1.30]",
    "PISST|PISST/indSomaPISST: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "PISST|PISST/indSomaPISST: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "COFINSST|COFINSST/indSomaCOFINSST: ocorrência difere (schema 0..1, tabela 1..1) [PL_009_V4]",
    "COFINSST|COFINSST/indSomaCOFINSST: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "IBSCBS|IBSCBS/indDoacao: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    "gMonoPadrao|gMonoPadrao/qBCMono: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "gMonoReten|gMonoReten/qBCMonoReten: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "gMonoRet|gMonoRet/qBCMonoRet: ocorrência difere (schema 1..1, tabela 0..1) [PL_010_V1.30]",
    "gMonoDif|gMonoDif/vTotIBSMonoItem: campo ausente do grupo no schema",
    "gMonoDif|gMonoDif/vTotCBSMonoItem: campo ausente do grupo no schema",
    "gCredPresIBSZFM|gCredPresIBSZFM/tpCredPresIBSZFM: tamanho difere (schema 1..1, tabela 1..15) [PL_010_V1.30]",
    "gCredPres|gIBSCredPres/vCredPres: fora da ordem do schema (vem antes de vCredPresCondSus) [PL_010_V1.30]",
    "IS|IS/pISEspec: ocorrência difere (schema 0..1, tabela 1..1) [PL_010_V1.30]",
    // clang-format on
};

class NFeCamposNoSchema : public testing::TestWithParam<talvex::dfe::GrupoDescrito> {};

TEST_P(NFeCamposNoSchema, TabelaConfereComOsPacotes) {
    const talvex::dfe::GrupoDescrito& g = GetParam();
    std::vector<const talvex::dfe::Campo*> campos;
    for (int i = 0; i < g.quantidade; ++i) {
        bool antigo = false;
        for (const auto& [grupo, tag] : anteriores)
            antigo =
                antigo || (qstrcmp(grupo, g.nome) == 0 && (!*tag || qstrcmp(tag, g.campos[i]->tag) == 0));
        if (!antigo)
            campos.push_back(g.campos[i]);
    }
    if (campos.empty())
        GTEST_SKIP() << g.nome << ": layouts before 4.00 only";
    const char* elemento = g.nome;
    for (const auto& [tabela, nome] : elementoDoGrupo)
        if (qstrcmp(tabela, g.nome) == 0)
            elemento = nome;
    const QStringList diferencas =
        talvex::dfe::conferirGrupo(pacotes(), {elemento, campos.data(), int(campos.size())});
    QStringList novas = diferencas;
    // Listed as "table|difference".
    const QString minha = QString::fromUtf8(g.nome) + QLatin1Char('|');
    for (const char* conhecida : diferencasConhecidas) {
        const QString c = QString::fromUtf8(conhecida);
        if (c.startsWith(minha))
            EXPECT_TRUE(novas.removeOne(c.mid(minha.size())))
                << "no longer differs, take it off the list: " << conhecida;
    }
    EXPECT_TRUE(novas.isEmpty()) << qPrintable(novas.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Todos, NFeCamposNoSchema,
                         testing::ValuesIn(talvex::nfe::gruposDescritos().begin(),
                                           talvex::nfe::gruposDescritos().end()),
                         [](const testing::TestParamInfo<talvex::dfe::GrupoDescrito>& i) {
                             return std::string(i.param.nome);
                         });

} // namespace
