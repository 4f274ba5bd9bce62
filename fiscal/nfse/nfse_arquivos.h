#pragma once

// Names and extensions of the files the NFS-e component keeps.

#include "fiscal/nfse/nfse_conversao.h"

#include <QString>

namespace talvex::nfse {

// ".xml", ".json" or ".txt".
QString ExtensaoDoFormato(RUVeNFSeXConversao::TFormatoArq AFormato);
// A name made of a document's data keeps only what a file name can take (separators and other characters
// become "_", leading dots go), so no number or Id from an answer can reach another folder.
QString NomeArquivoSeguro(const QString& ANome);

} // namespace talvex::nfse
