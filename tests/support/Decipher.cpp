/*
 * Deciphers one field with SicherClass; an empty text is handed back without a call to the cipher.
 */
#include "support/Decipher.h"

#include "sicher/SicherClass.h"

QString decipher(const QString &enciphered, const QString &key)
{
    return enciphered.isEmpty() ? enciphered : SicherClass().decrypt(enciphered, key);
}
