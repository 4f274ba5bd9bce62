/*
 * Builds the printed texts for the vehicle and weapon data of an NF-e item. Enum values are looked
 * up by position in small arrays through textoDe, while values that arrive as numbers or text go
 * through maps keyed by the code and the shared legenda helper. Text codes are first turned into a
 * number by numero. A code the map does not hold is still printed, followed by a note that it is
 * undefined, so the reader of the page sees what the document carried.
 */
#include "fiscal/nfe/conversao_nfe.h"

#include <map>

namespace RUVeNFeConversao {

namespace {

using Legendas = std::map<int, const char*>;

// senao is returned as it came when the code has no entry. Callers build it before the search, so
// it is made on every call, even when the code is found.
QString legenda(const Legendas& tabela, int codigo, const QString& senao) {
    const auto it = tabela.find(codigo);
    // The literals hold accented letters, so they must be UTF-8 for fromUtf8 to give the right
    // characters.
    return it != tabela.end() ? QString::fromUtf8(it->second) : senao;
}

// Whole number or 0, as the printed vehicle fields come as text.
int numero(const QString& s) {
    // toInt reads base 10, so a leading zero does not matter: "08" and "8" both give 8. Empty text
    // or letters fail and give 0, which the maps fed from here leave without an entry.
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The array follows the enum's order, not the printed number, which is why "0-OUTROS" is last, at
// index 3.
QString VeiculosTipoOperStr(TDFeTipoOperacao t) {
    static constexpr const char* textos[] = {"1-VENDA CONCESSIONÁRIA", "2-FAT. DIRETO CONS. FINAL",
                                             "3-VENDA DIRETA", "0-OUTROS"};
    return talvex::dfe::textoDe(t, textos);
}

QString VeiculosCondicaoStr(TDFeCondicaoVeiculo t) {
    static constexpr const char* textos[] = {"1-ACABADO", "2-INACABADO", "3-SEMI-ACABADO"};
    return talvex::dfe::textoDe(t, textos);
}

// Here the printed number and the index coincide, while in the vehicle condition texts above the
// label is one ahead of its index.
QString ArmaTipoStr(TDFeTipoArma t) {
    static constexpr const char* textos[] = {"0-USO PERMITIDO", "1-USO RESTRITO"};
    return talvex::dfe::textoDe(t, textos);
}

// The number is put in front of the fallback with no separator, so 7 gives "7NÃO DEFINIDO".
QString VeiculosRestricaoStr(int tpRest) {
    // The codes jump from 4 to 9, which a map takes without filler entries. Should a key be
    // repeated, the map would keep just one of the two entries and give no warning.
    static const Legendas tabela = {{0, "0-NÃO HÁ"},
                                    {1, "1-ALIENAÇÃO FIDUCIÁRIA"},
                                    {2, "2-RESERVA DE DOMICÍLIO"},
                                    {3, "3-RESERVA DE DOMÍNIO"},
                                    {4, "4-PENHOR DE VEÍCULOS"},
                                    {9, "9-OUTRAS"}};
    return legenda(tabela, tpRest, QString::number(tpRest) + QStringLiteral("NÃO DEFINIDO"));
}

QString VeiculosEspecieStr(int espVeic) {
    static const Legendas tabela = {{1, "01-PASSAGEIRO"}, {2, "02-CARGA"},  {3, "03-MISTO"},
                                    {4, "04-CORRIDA"},    {5, "05-TRAÇÃO"}, {6, "06-ESPECIAL"},
                                    {7, "07-COLEÇÃO"}};
    return legenda(tabela, espVeic, QString::number(espVeic) + QStringLiteral("NÃO DEFINIDA"));
}

// The printed labels have two digits, but the key is the plain number: 6 finds "06-AUTOMÓVEL".
QString VeiculosTipoStr(int tpVeic) {
    static const Legendas tabela = {{1, "01-BICICLETA"},
                                    {2, "02-CICLOMOTOR"},
                                    {3, "03-MOTONETA"},
                                    {4, "04-MOTOCICLETA"},
                                    {5, "05-TRICICLO"},
                                    {6, "06-AUTOMÓVEL"},
                                    {7, "07-MICROONIBUS"},
                                    {8, "08-ONIBUS"},
                                    {9, "09-BONDE"},
                                    {10, "10-REBOQUE"},
                                    {11, "11-SEMI-REBOQUE"},
                                    {12, "12-CHARRETE"},
                                    {13, "13-CAMIONETA"},
                                    {14, "14-CAMINHÃO"},
                                    {15, "15-CARROÇA"},
                                    {16, "16-CARRO DE MÃO"},
                                    {17, "17-CAMINHÃO TRATOR"},
                                    {18, "18-TRATOR DE RODAS"},
                                    {19, "19-TRATOR DE ESTEIRAS"},
                                    {20, "20-TRATOR MISTO"},
                                    {21, "21-QUADRICICLO"},
                                    {22, "22-CHASSI/PLATAFORMA"},
                                    {23, "23-CAMINHONETE"},
                                    {24, "24-SIDE-CAR"},
                                    {25, "25-UTILITÁRIO"},
                                    {26, "26-MOTOR-CASA"}};
    return legenda(tabela, tpVeic, QString::number(tpVeic) + QStringLiteral("NÃO DEFINIDO"));
}

// The fallback uses the original text and not the parsed number. "4" and "04" both give
// "04-BRANCA", while "XX" parses to 0, finds nothing and gives "XXNÃO DEFINIDA". Keys start at 1
// for this reason: an entry for 0 would also catch every unreadable text.
QString VeiculosCorDENATRANStr(const QString& cCorDENATRAN) {
    static const Legendas tabela = {
        {1, "01-AMARELO"}, {2, "02-AZUL"},    {3, "03-BEGE"},      {4, "04-BRANCA"},
        {5, "05-CINZA"},   {6, "06-DOURADA"}, {7, "07-GRENÁ"},     {8, "08-LARANJA"},
        {9, "09-MARROM"},  {10, "10-PRATA"},  {11, "11-PRETA"},    {12, "12-ROSA"},
        {13, "13-ROXA"},   {14, "14-VERDE"},  {15, "15-VERMELHA"}, {16, "16-FANTASIA"}};
    return legenda(tabela, numero(cCorDENATRAN), cCorDENATRAN + QStringLiteral("NÃO DEFINIDA"));
}

// Follows the same path as the colour: "16" gives "16-ÁLCOOL/GASOLINA", and "99" gives "99NÃO
// DEFINIDO". Key 0 has to stay free here too.
QString VeiculosCombustivelStr(const QString& tpComb) {
    static const Legendas tabela = {{1, "01-ÁLCOOL"},
                                    {2, "02-GASOLINA"},
                                    {3, "03-DIESEL"},
                                    {4, "04-GASOGÊNIO"},
                                    {5, "05-GÁS METANO"},
                                    {6, "06-ELETRICO/F INTERNA"},
                                    {7, "07-ELETRICO/F EXTERNA"},
                                    {8, "08-GASOLINA/GNC"},
                                    {9, "09-ÁLCOOL/GNC"},
                                    {10, "10-DIESEL / GNC"},
                                    {11, "11-VIDE CAMPO OBSERVAÇÃO"},
                                    {12, "12-ÁLCOOL/GNV"},
                                    {13, "13-GASOLINA/GNV"},
                                    {14, "14-DIESEL/GNV"},
                                    {15, "15-GÁS NATURAL VEICULAR"},
                                    {16, "16-ÁLCOOL/GASOLINA"},
                                    {17, "17-GASOLINA/ÁLCOOL/GNV"},
                                    {18, "18-GASOLINA/ELÉTRICO"},
                                    {19, "19-GASOLINA/ÁLCOOL/ELÉTRICO"},
                                    {20, "20-GÁS/NATURAL/LIQUEFEITO"},
                                    {21, "21-DIESEL/ELÉTRICO"},
                                    {22, "22-HÍBRIDO"},
                                    {23, "23-HÍBRIDO PLUG-IN"},
                                    {24, "24-ELÉTRICO"},
                                    {25, "25-CÉLULA COMBUSTÍVEL"},
                                    {26, "26-HÍBRIDO/GÁS NATURAL VEICULAR"},
                                    {27, "27-ETANOL/ELÉTRICO"}};
    return legenda(tabela, numero(tpComb), tpComb + QStringLiteral("NÃO DEFINIDO"));
}

// The comparison is exact and case-sensitive, so "r" is not taken as "R". Unlike the functions
// above, the fallback does not show the value received.
QString VeiculosVinStr(const QString& VIN) {
    if (VIN == QLatin1String("R"))
        return QStringLiteral("R-REMARCADO");
    if (VIN == QLatin1String("N"))
        return QStringLiteral("N-NORMAL");
    return QStringLiteral("NÃO DEFINIDA");
}

} // namespace RUVeNFeConversao
