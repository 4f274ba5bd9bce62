#pragma once

#include <QImage>
#include <QString>

class TCustomIniFile;

namespace talvex::report {

// How a printout looks its logo up in the ini file (section SECAO):
//   CnpjComoGravado: "LOGOREL_" + CPF as stored, then LOGOREL;
//   SoDigitos: "LOGOREL_" + the CPF's digits only, no fall-back;
//   SoGeral: LOGOREL only.
enum class GrupoLogo { CnpjComoGravado, SoDigitos, SoGeral };

// An ini key and the picture file it names; both empty when no key gave a file.
struct ArquivoImagem {
    QString Chave, Arquivo;
    bool Vazio() const { return Arquivo.isEmpty(); }
};

ArquivoImagem ProcurarLogo(TCustomIniFile& ini, GrupoLogo grupo, const QString& cpf);
// The newer quote printouts' page background: "MARCADAGUA_" + the CPF's digits.
ArquivoImagem ProcurarMarcaDagua(TCustomIniFile& ini, const QString& cpf);
// The picture; an empty lookup gives none. A file that cannot be read raises ERUVeException naming the key,
// the file and what the operator does about it: a printout never drops a configured picture unnoticed.
QImage LerImagemIndicada(const ArquivoImagem& arquivo);

} // namespace talvex::report
