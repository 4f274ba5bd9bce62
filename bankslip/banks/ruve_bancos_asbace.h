#pragma once

#include "bankslip/cnab_record_fwd.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_tipo_ocorrencia.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the banks of the ASBACE key (Banrisul, Banestes, Banese, BRB) share: the key's two check digits, and
// the return code and motive tables Banestes and Banese publish alike.
namespace talvex::bankslip::asbace {

// The two check digits of a key of digits only: modulus 10 (weights 2, 1 from the right, a product above 9
// counting as its digit sum), then modulus 11 (weights 2 to 7) over the key and that digit; a remainder of
// 1 moves the first digit on (9 wraps to 0) and tries again. Anything but digits is refused.
QString digitosChave(const QString& chaveSemDigitos);

// The key as the slip shows it: groups of four digits and the last one, a blank between; six blanks for no
// key, as before any barcode.
QString emGrupos(const QString& chave);

// The return occurrence table, "NN-Text" by a type's code; the rows 29, 33, 34 and 35 only when `todas`
// (Banese keeps them to CNAB 240). A type without a row gives "02" back.
const TabelaOcorrenciasRetorno& ocorrencias(bool todas);

// The CNAB 240 species code of a document kind: its place in the list CH, DM, DMI ... NF, DD (01 to 24),
// CPR 25 where the bank takes it, "99" for any other.
QString codigoEspecie240(const QString& especie, Qt::CaseSensitivity cs, bool comCPR);
// The kind of a code 1 to 24; empty for another.
QString especieDoCodigo240(qint64 codigo);

// The motive lists Banestes and Banese publish alike, texts without their codes.
const std::vector<MotivoRejeicao>& motivosRejeicao();
const std::vector<MotivoRejeicao>& motivosBaixa();
const std::vector<MotivoRejeicao>& motivosLiquidacao();
const std::vector<MotivoRejeicao>& motivosTarifa();
// The refusals of a whole file.
const std::vector<MotivoRejeicao>& motivosArquivo();

} // namespace talvex::bankslip::asbace

class TRUVeBoleto;
class TRUVeBancoClass;
class TRUVeCedente;
class TRUVeTitulo;

namespace talvex::bankslip::asbace {

// The CNAB 400 return Banestes and Banese share, header and details alike but for where the motives are and
// whether the amount paid is net of the fee: the steps of the generic reader. The header: the bank, the
// first detail's tax id and the header's account against `contaDaConta` (the account as the assignor's
// records hold it, digits only), unless the component takes the assignor from the file.
void lerHeaderRetorno400(TRUVeBoleto& boleto, TRUVeBancoClass& banco, const QStringList& linhas,
                         const QString& contaDaConta);
// A detail, its values read before the title takes any: `motivos` two-digit motives; with `recebidoLiquido`
// positions 254-266 are the amount paid, and the amount received is that less the fee, else they are the
// amount received.
void lerDetalheRetorno400(TRUVeBancoClass& banco, TRUVeTitulo* titulo, const CnabRecordReader& detalhe,
                          int motivos, bool recebidoLiquido);

// The CNAB 400 detail both banks write alike but for their account, number, movement and interest codes.
struct Campos400 {
    QString conta;
    QString nossoNumero;
    QString movimento;
    const char* codigoJuros;
};

// The title's detail: the family's fields over the standard ones the bank class filled.
void preencherDetalhe400(const TRUVeCedente& c, TRUVeTitulo& t, const Campos400& d, CnabRecordWriter& w);

} // namespace talvex::bankslip::asbace
